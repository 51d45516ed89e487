#include "pages/triplefilt.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <cmath>

#include "core/legends.h"
#include "core/text.h"
#include "pages/widgets.h"

TFtriplefilt::TFtriplefilt(Workbench& wb, Navigator& nav, QWidget* parent)
    : SeasonalFilterPage(
          wb, nav, "The Triple Offset Filter", "THE THREEPASS OFFSET FILTER",
          {"The triple filter supplements the ordinary seasonal filter by two",
           "offset filters with pole-zero pairs below and above each seasonal",
           "frequency. The offsets, in degrees, may be varied by the user:",
           "the upper rows hold the offsets above, the lower rows those below."},
          "Enter an real value in (0.0, 1.0)", parent) {
  PlaceParameters(80, 190, true);

  QFont bold = font();
  bold.setBold(true);
  // Each box stands under its frequency in the heading above it, which is fixed-pitch text.
  const int pitch = QFontMetrics(TextFont()).horizontalAdvance(QLatin1Char('0'));
  auto under = [pitch](int headingX, int column, int digits) {
    return headingX + pitch * column + pitch * digits / 2 - 40;
  };
  QLabel* quarterly = MakeLabel("Quarterly data", 80, 250, 300);
  quarterly->setFont(bold);
  const int qx = 140;
  MakeLabel("90        180 ", qx, 285, 300);
  EdtUq90 = OffsetBox(under(qx, 0, 2), 320, 1, true);
  EdtUq180 = OffsetBox(under(qx, 10, 3), 320, 2, true);
  EdtLq90 = OffsetBox(under(qx, 0, 2), 365, 1, false);
  EdtLq180 = OffsetBox(under(qx, 10, 3), 365, 2, false);

  QLabel* monthly = MakeLabel("Monthly Data", 80, 415, 300);
  monthly->setFont(bold);
  const int mx = 140;
  const int columns[] = {0, 11, 22, 32, 42, 53};
  NumberField** upper[] = {&EdtUs30, &EdtUs60, &EdtUs90, &EdtUs120, &EdtUs150, &EdtUs180};
  NumberField** lower[] = {&EdtLs30, &EdtLs60, &EdtLs90, &EdtLs120, &EdtLs150, &EdtLs180};
  for (int k = 1; k <= 6; ++k) {
    const int x = under(mx, columns[k - 1], k <= 3 ? 2 : 3);
    *upper[k - 1] = OffsetBox(x, 450, k, true);
    *lower[k - 1] = OffsetBox(x, 530, k, false);
  }
  MakeLabel("30         60         90        120       150        180", mx, 492, 720);
}

NumberField* TFtriplefilt::OffsetBox(int x, int y, int k, bool above) {
  auto* box = new NumberField(wb_.host, NumberField::DigitsOnly, "Enter integer values only", this);
  box->setGeometry(x, y, 80, 34);
  // The boxes are typed in digits but receive "3.0" on activation, so they convert as reals.
  connect(box, &QLineEdit::textChanged, this, Guarded([this, box, k, above](const QString&) {
    if (!box->isEnabled()) return;
    if (const auto value = ParseReal(box->text().trimmed().toStdString())) {
      if (above)
        wb_.ZetaSup[k] = *value;
      else
        wb_.ZetaSub[k] = -*value;
    }
  }));
  return box;
}

std::array<NumberField*, 4> TFtriplefilt::QuarterlyBoxes() const {
  return {EdtUq90, EdtUq180, EdtLq90, EdtLq180};
}

std::array<NumberField*, 12> TFtriplefilt::MonthlyBoxes() const {
  return {EdtUs30, EdtUs60, EdtUs90, EdtUs120, EdtUs150, EdtUs180,
          EdtLs30, EdtLs60, EdtLs90, EdtLs120, EdtLs150, EdtLs180};
}

void TFtriplefilt::FormActivate() {
  wb_.FilterSpec.Seasonality = wb_.DataBox.DataFrequency;
  SeasonalFilterPage::FormActivate();
  const bool monthly = wb_.DataBox.DataFrequency == Monthly;
  for (NumberField* box : QuarterlyBoxes()) box->setEnabled(!monthly);
  for (NumberField* box : MonthlyBoxes()) box->setEnabled(monthly);
  for (NumberField* box : QuarterlyBoxes())
    if (!box->isEnabled()) box->clear();
  for (NumberField* box : MonthlyBoxes())
    if (!box->isEnabled()) box->clear();
  const int harmonics = monthly ? 6 : 2;
  for (int k = 1; k <= harmonics; ++k) {
    wb_.ZetaSub[k] = -3;
    wb_.ZetaSup[k] = 3;
  }
  for (NumberField* box : QuarterlyBoxes())
    if (box->isEnabled()) box->setText("3.0");
  for (NumberField* box : MonthlyBoxes())
    if (box->isEnabled()) box->setText("3.0");
}

SeasonalFilterSettings TFtriplefilt::TripleSettings() const {
  SeasonalFilterSettings settings = Settings(SeasonalKind::Triple);
  const int harmonics = wb_.DataBox.DataFrequency == Quarterly ? 2 : 6;
  for (int k = 1; k <= harmonics; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    settings.OffsetsAbove[i] = wb_.ZetaSup[k];
    settings.OffsetsBelow[i] = std::fabs(wb_.ZetaSub[k]);
  }
  return settings;
}

void TFtriplefilt::CheckTheParameters() {
  // Every rule is checked in one press, and each broken one says so.
  const SeasonalFilterSettings settings = TripleSettings();
  Proceed = true;
  for (const Status& s : {CheckNarrowTripleOffsets(settings),
                          CheckPoleParameter(SeasonalKind::Triple, settings.Rho),
                          CheckSmoothingParameter(SeasonalKind::Triple, settings.Lambda)})
    if (!s) {
      Proceed = false;
      Refuse(s.Refusal());
    }
}

void TFtriplefilt::BtnCONTINUEClick() {
  CheckTheParameters();
  if (!Proceed) return;
  RunSeasonalSequence(TripleSettings(), TripleFilterGain);
}
