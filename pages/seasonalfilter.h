// What the four time-domain seasonal filter pages share: the pole and smoothing parameters,
// RETURN and CONTINUE, the checks of the two parameters, and the sequence of design, gain,
// application and component figures.
#pragma once

#include <QStringList>
#include <string>

#include "pages/page.h"
#include "steps/timefilter.h"
#include "pages/namespace.h"

class QFormLayout;
class QPushButton;

namespace sa::pages {

class NumberField;

class SeasonalFilterPage : public Page {
  Q_OBJECT
 public:
  // keyRefusal is said for a refused key in the pole and smoothing boxes; kind says whose
  // words refuse a parameter out of range.
  SeasonalFilterPage(Workbench& wb, Navigator& nav, const QString& caption, const QString& title,
                     const QStringList& text, const char* keyRefusal, QWidget* parent,
                     SeasonalKind kind = SeasonalKind::Basic);

  void FormActivate() override;
  QWidget* FirstFocus() override;

  void EdtrhoChange();
  void EdtlambdaChange();
  void BtnRETURNClick() { ClosePage(); }
  virtual void BtnCONTINUEClick() = 0;

  NumberField* Edtrho;
  NumberField* Edtlambda;
  QPushButton* BtnRETURN;
  QPushButton* BtnCONTINUE;
  // Whether every check of the latest press of CONTINUE passed.
  bool Proceed = false;

 protected:
  // Says a refusal of a check.
  void Refuse(const std::string& text);

  // The checks of the basic page, in two halves so that the two-pass page can put its
  // offset check between them: the boxes filled, then the values within 0 .. 1.
  bool CheckParametersGiven();
  bool CheckParameterRanges();

  // The pole and smoothing boxes with their labels, one above the other in a form that the
  // page may add to, or side by side.
  QFormLayout* AddParameters();
  void AddParametersSideBySide();

  // The periodogram of the residuals in PlotVector/PlotBox, for the gain to be drawn over.
  [[nodiscard]] Status ResidualPeriodogram();

  // Design, gain over the periodogram, application, the seasonal component and the adjusted
  // data over the data, for the basic, two-pass and triple kinds. Stops at a refusal.
  void RunSeasonalSequence(const SeasonalFilterSettings& settings,
                           std::string (*gainLegend)(const FilterRecord&));
  // The settings of kind from the boxes: the page's pole, smoothing and offset values and
  // the frequency of the data.
  SeasonalFilterSettings Settings(SeasonalKind kind) const;

 private:
  SeasonalKind kind_;
};

}  // namespace sa::pages
