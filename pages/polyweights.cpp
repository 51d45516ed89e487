/*
 * Gathers a weighting scheme and three values for a weighted polynomial fit, then draws the
 * weights and makes the fit. A radio button picks the scheme and fills the boxes through Fill.
 * Typing in a box goes through Change, which commits the text into MinWgt, MaxWgt or MidRange and
 * records whether it was taken. CONTINUE runs SettingsHold, which checks every box again, and then
 * builds PolynomialSettings with degree_. Unset (-10) marks a value that no box has given.
 */
#include "pages/polyweights.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "steps/figure.h"
#include "core/legends.h"
#include "core/text.h"
#include "pages/widgets.h"
#include "steps/trend.h"
#include "pages/namespace.h"

namespace sa::pages {

TFpolyweights::TFpolyweights(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "WEIGHTED LEAST-SQUARES POLYNOMIAL REGRESSION", parent),
      degree_(wb.PolyParas.PolyDegree) {
  AddTitle("WEIGHTED LEAST-SQUARES POLYNOMIAL REGRESSION");
  AddText({"The fitted polynomial should pass through the midst of the points at",
           "both ends of the sample, so that the periodic extension of the",
           "detrended data has no radical disjunctions. Therefore the maximum",
           "weights are at the ends. The minimum weight is unity by default.",
           "Choose a U-shaped profile with a middle segment at the minimum",
           "weight, and specify the percentage of the data in that segment."});

  QHBoxLayout* row = AddRow();
  QVBoxLayout* weights = AddGroup("Weighting Functions", &GroupWeights, row);
  RadioBtnUniformWgts = new QRadioButton("Uniform Function", GroupWeights);
  RadioBtnCosineWgts = new QRadioButton("Cosine Bell Function", GroupWeights);
  RadioBtnQuadraticWgts = new QRadioButton("Quadratic Function", GroupWeights);
  RadioBtnCastleWeights = new QRadioButton("Crenellated Function", GroupWeights);
  for (QRadioButton* button : {RadioBtnUniformWgts, RadioBtnCosineWgts, RadioBtnQuadraticWgts,
                               RadioBtnCastleWeights})
    weights->addWidget(button);
  row->addSpacing(24);
  QFormLayout* form = AddForm();
  // AddForm puts the form in the page body. It is taken out and loses its parent so that the row
  // can adopt it, because Qt will not add a layout that already has a parent. The boxes then sit
  // to the right of the weighting group.
  Body()->removeItem(form);
  form->setParent(nullptr);
  row->addLayout(form);
  row->addStretch(1);
  // Each box takes its value through the check of its own rule; a text that is no number
  // is refused with the sentence of the box's keys.
  auto box = [&](const char* label, const char* keys, Real& value, Status (*check)(Real)) {
    auto* field = new NumberField(wb.host, NumberField::DigitsAndPoint, keys);
    // The check first refuses a value that is not finite, with the box's key sentence, so each
    // box's own rule only ever sees finite numbers.
    AddField(form, label, field)->Bind(value, [keys, check](Real v) {
      return std::isfinite(v) ? check(v) : Status::Refuse(keys);
    });
    return field;
  };
  EdtMinWgt = box("Minimum Weight", "Enter a real value not less than 1.0", MinWgt,
                  CheckMinimumWeight);
  EdtMaxWgt = box("Maximum Weight", "Enter a real value not less than one", MaxWgt,
                  CheckMaximumWeight);
  EdtMidSegment = box("Middle Segment\n(percent)", "Enter a pecentage value in the range (0, 80)",
                      MidRange, CheckMiddleSegment);

  BtnRETURN = AddLeaveButton("&RETURN", &TFpolyweights::BtnRETURNClick);
  BtnCONTINUE = AddButton("&CONTINUE", &TFpolyweights::BtnCONTINUEClick);
  On(EdtMinWgt, &QLineEdit::textChanged,
     [this](const QString&) { Change(EdtMinWgt, MinSpecified); });
  On(EdtMaxWgt, &QLineEdit::textChanged,
     [this](const QString&) { Change(EdtMaxWgt, MaxSpecified); });
  On(EdtMidSegment, &QLineEdit::textChanged,
     [this](const QString&) { Change(EdtMidSegment, MidSpecified); });
  On(RadioBtnUniformWgts, &QRadioButton::clicked, &TFpolyweights::RadioBtnUniformWgtsClick);
  On(RadioBtnCosineWgts, &QRadioButton::clicked, &TFpolyweights::RadioBtnCosineWgtsClick);
  On(RadioBtnQuadraticWgts, &QRadioButton::clicked, &TFpolyweights::RadioBtnQuadraticWgtsClick);
  On(RadioBtnCastleWeights, &QRadioButton::clicked, &TFpolyweights::RadioBtnCastleWeightsClick);
  FocusOrder({RadioBtnUniformWgts, RadioBtnCosineWgts, RadioBtnQuadraticWgts,
              RadioBtnCastleWeights, EdtMinWgt, EdtMaxWgt, EdtMidSegment, BtnRETURN,
              BtnCONTINUE});
}

// A visit starts with nothing specified; the values stay through the figures of a fit.
void TFpolyweights::FormActivate() {
  if (!FirstActivation()) return;
  MinWgt = MaxWgt = MidRange = Unset;
  MinSpecified = MaxSpecified = MidSpecified = false;
  // Clearing fires Change with an empty box, which returns before taking anything, so the Unset
  // values just set stay in place.
  EdtMinWgt->clear();
  EdtMaxWgt->clear();
  EdtMidSegment->clear();
}

// Takes a changed box: a value refused is said and stays in the box, no longer taken; the
// keys that follow and leave it refused ("0", "0.", "0.5") say nothing more. An empty box, or
// a lone point on the way to ".5", stores nothing.
void TFpolyweights::Change(NumberField* box, bool& specified) {
  const char* const refused = "refused";
  // The mark is cleared on every change and set again only when this text is also refused. An
  // accepted text in between therefore lets the next refusal be said.
  const bool saidAlready = box->property(refused).toBool();
  box->setProperty(refused, false);
  // Returning here leaves specified and the stored value as they were; SettingsHold looks at the
  // text again when CONTINUE is pressed.
  if (box->Empty() || box->text().trimmed() == ".") return;
  const Status taken = box->Commit();
  specified = taken.ok();
  if (taken.ok()) return;
  box->setProperty(refused, true);
  if (!saidAlready) SayRefusal(taken.Refusal());
}

void TFpolyweights::Fill(const char* min, const char* max, const char* middle, Scheme scheme) {
  // The change handlers take the texts; a box that already showed the same text is taken
  // here.
  EdtMinWgt->setText(min);
  MinSpecified = EdtMinWgt->Commit().ok();
  // An empty max leaves the maximum for the user to type. The cosine, quadratic and crenellated
  // schemes make it Unset and not specified, so CONTINUE asks for it.
  if (*max) {
    EdtMaxWgt->setText(max);
    MaxSpecified = EdtMaxWgt->Commit().ok();
  } else {
    EdtMaxWgt->clear();
    MaxWgt = Unset;
    MaxSpecified = false;
  }
  EdtMidSegment->setText(middle);
  MidSpecified = EdtMidSegment->Commit().ok();
  // The scheme is recorded even when a committed text is refused, so SettingsHold still knows
  // which scheme was picked.
  scheme_ = scheme;
}

void TFpolyweights::RadioBtnUniformWgtsClick() { Fill("1.0", "1.0", "0.0", ConstantWgts); }
void TFpolyweights::RadioBtnCosineWgtsClick() { Fill("1.0", "", "0.0", CosineWgts); }
void TFpolyweights::RadioBtnQuadraticWgtsClick() { Fill("1.0", "", "0.0", QuadWgts); }
void TFpolyweights::RadioBtnCastleWeightsClick() { Fill("1.0", "", "50.0", CastleWgts); }

bool TFpolyweights::SettingsHold() {
  // A box holding a lone point counts as not specified; a box holding a number refused says
  // its own refusal. Only the first refusal is said.
  const auto given = [this](NumberField* box, bool& specified, const Real& value,
                            const char* missing) {
    if (!box->Empty() && box->text().trimmed() != "." && !(specified = Passes(box->Commit())))
      return false;
    // A box never taken still holds Unset, so the specified flag alone does not let it pass.
    if (specified && value != Unset && box->text().trimmed() != ".") return true;
    SayRefusal(missing);
    return false;
  };
  bool min = given(EdtMinWgt, MinSpecified, MinWgt, "You have yet to specify the mimimum weight");
  bool max = given(EdtMaxWgt, MaxSpecified, MaxWgt, "You have yet to specify the maximum weight");
  bool mid = given(EdtMidSegment, MidSpecified, MidRange,
                   "You have yet to specify the pecdntage of a middle segment");
  // Uniform weights must be 1 at both ends. Any other pair, an Unset one included, is refused: the
  // boxes are refilled with 1.0, 1.0 and 0.0, and all three count as given. For example, Min 1 and
  // Max 2 are reset to 1 and 1.
  if (scheme_ == ConstantWgts && (MinWgt != MaxWgt || MinWgt != 1)) {
    SayRefusal(
        "The uniform weights are unity over the entire range, and there is no middle segment");
    Fill("1.0", "1.0", "0.0", ConstantWgts);
    min = max = mid = true;
  }
  // With no scheme chosen, the settings fail even when every box is valid. The range of min
  // against max is checked only when both were given, so its refusal never comes on top of a
  // missing one.
  bool holds = scheme_ != NoScheme && min && max && mid;
  if (min && max && !Passes(CheckWeightRange(MinWgt, MaxWgt))) holds = false;
  return holds;
}

void TFpolyweights::BtnCONTINUEClick() {
  if (!SettingsHold()) {
    SayRefusal("The specificaton is in error. Please check it.");
    return;
  }
  PolynomialSettings settings;
  settings.Degree = degree_;
  // SettingsHold has ruled out NoScheme, so the last branch stands for CastleWgts.
  settings.Weights = scheme_ == ConstantWgts ? WeightFunction::Uniform
                     : scheme_ == CosineWgts ? WeightFunction::CosineBell
                     : scheme_ == QuadWgts   ? WeightFunction::Quadratic
                                             : WeightFunction::Crenellated;
  settings.MinWeight = MinWgt;
  settings.MaxWeight = MaxWgt;
  settings.MiddlePercent = MidRange;
  // Uniform weights need no figure. For any other scheme the weights are drawn with their box
  // first, and a refusal there stops before the fit.
  if (scheme_ != ConstantWgts) {
    LongVector weights;
    RBox box;
    if (!Passes(PolynomialWeightsOf(wb_, settings, weights, box))) return;
    ShowFigure(wb_, PolynomialWeights(), DataGraph, box, weights);
  }
  if (!Passes(FitPolynomialTrend(wb_, settings))) return;
  // fitted_ is set only after the fit has passed and is never cleared, so a later failed attempt
  // keeps an earlier success.
  fitted_ = true;
  ShowPolynomialTrend(wb_);
}

}  // namespace sa::pages
