#include "pages/bandpage.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <limits>
#include <utility>

#include "steps/freqfilter.h"
#include "freqdomain/stopband.h"
#include "pages/widgets.h"
#include "steps/flow.h"
#include "steps/model.h"

namespace {

// The number in a cell, or -1 for a text that is no whole number of 32 bits.
LongInt TypedWidth(const NumberField* box) {
  LongInt width = -1;
  if (!box->Take(width, 0, std::numeric_limits<LongInt>::max(), "").ok()) width = -1;
  return width;
}

constexpr std::array<const char*, 4> RowLabels = {
    "Width of upper transition band", "Width of upper half of stop band",
    "Width of lower half of stop band", "Width of lower transition band"};

// Rows lie at these heights; the heading of the columns goes between the stop-band rows.
constexpr std::array<int, 4> RowY = {230, 280, 380, 430};
constexpr int HeadingY = 332;
constexpr int GridX = 385;  // where the cells may begin
constexpr int CellWidth = 64;

}  // namespace

LongInt& Width(CleftParams& bands, BandPage::Row row) {
  switch (row) {
    case BandPage::UpperTransition:
      return bands.UT;
    case BandPage::UpperStop:
      return bands.US;
    case BandPage::LowerStop:
      return bands.LS;
    case BandPage::LowerTransition:
      break;
  }
  return bands.LT;
}

bool BandsLieRound(const CleftArray& SeaCleft, LongInt Seasonality) {
  const LongInt K = HarmonicCount(Seasonality);
  if (K == 0) return false;
  const Real spacing = 360.0 / static_cast<Real>(Seasonality);
  // The stop band of harmonic J begins its lower half below J times the spacing.
  for (LongInt J = 1; J <= K; ++J)
    if (SeaCleft[J].MB + SeaCleft[J].LS != spacing * static_cast<Real>(J)) return false;
  return true;
}

BandPage::BandPage(Workbench& wb, Navigator& nav, const QString& caption, const QString& title,
                   const QString& heading, LongInt seasonality, QWidget* parent)
    : Page(wb, nav, caption, parent), seasonality_(seasonality) {
  MakeTitle(title);
  MakeText({"The widths of the stop bands and the transition bands are given",
            "as numbers of degrees in the cells below. A stop band comprises",
            "the two adjacent cells above and below the seasonal frequency.",
            "The numbers may be altered at will."},
           60, 80);
  for (std::size_t r = 0; r < RowLabels.size(); ++r)
    MakeLabel(RowLabels[r], 20, RowY[r] + 3, GridX - 25);

  // The heading names each column; the cells lie under its numbers.
  auto* label = MakeLabel(heading, 0, HeadingY);
  QFont font = TitleFont();
  font.setPixelSize(13);
  label->setFont(font);
  const QFontMetrics metrics(font);
  const QString firstNumber = QString::number(seasonality == Monthly ? 30 : 90);
  const int firstCentre = static_cast<int>(heading.indexOf(firstNumber)) + 1;
  const int headingX = GridX + CellWidth / 2 - metrics.horizontalAdvance(heading.left(firstCentre));
  label->setGeometry(headingX, HeadingY, metrics.horizontalAdvance(heading) + 8, 28);

  const LongInt K = HarmonicCount(seasonality);
  const LongInt step = seasonality == Monthly ? 30 : 90;
  for (LongInt J = 1; J <= K; ++J) {
    // The centre of the column is the centre of its number in the heading.
    const QString number = QString::number(step * J);
    qsizetype from = 0;
    for (LongInt earlier = 1; earlier < J; ++earlier)
      from = heading.indexOf(QString::number(step * earlier), from) + 1;
    const qsizetype at = heading.indexOf(number, from);
    const int centre = headingX + metrics.horizontalAdvance(heading.left(at)) +
                       metrics.horizontalAdvance(number) / 2;
    for (Row row : {UpperTransition, UpperStop, LowerStop, LowerTransition}) {
      auto* box =
          new NumberField(wb.host, NumberField::DigitsOnly, "Enter integer values only", this);
      box->setGeometry(centre - CellWidth / 2, RowY[row], CellWidth, 34);
      box->setAlignment(Qt::AlignRight);
      connect(box, &NumberField::textEdited, this, Guarded([this, row, J](const QString&) {
                CellEdited(row, J, seasonality_ == Monthly);
              }));
      cells_.push_back({box, row, J});
    }
  }
}

NumberField* BandPage::Cell(Row row, LongInt J) const {
  for (const GridCell& cell : cells_)
    if (cell.row == row && cell.J == J) return cell.box;
  return nullptr;
}

void BandPage::LoadDefaultsOnOpening() {
  if (std::exchange(opened_, true)) return;
  // Widths made for the other seasonality would put the bands round the wrong harmonics.
  if (wb_.SeasChange || !BandsLieRound(wb_.SeaCleft, seasonality_)) {
    MakeCleftArray(wb_.SeaCleft, wb_.SeaFreq, wb_.FilterSpec);
    CommitStopBandsEdited(wb_, false);
  }
}

void BandPage::ShowWidth(Row row, LongInt J) {
  Cell(row, J)->setText(QString::number(Width(wb_.SeaCleft[J], row)));
}

void BandPage::CellEdited(Row row, LongInt J, bool emptyIsAChange) {
  NumberField* box = Cell(row, J);
  const bool empty = box->text().trimmed().isEmpty();
  if (!empty && box->isEnabled()) {
    // A number out of range stays in the cell, unstored, until the filter refuses it.
    if (const LongInt width = TypedWidth(box); CheckBandWidth(width).ok())
      Width(wb_.SeaCleft[J], row) = width;
  }
  if (!empty || emptyIsAChange) CommitStopBandsEdited(wb_, true);
}

void BandPage::Filter() {
  for (const GridCell& cell : cells_) {
    if (!cell.box->isEnabled() || cell.box->text().trimmed().isEmpty()) continue;
    if (Status s = CheckBandWidth(TypedWidth(cell.box)); !s) {
      wb_.host.Message(s.Refusal());
      cell.box->setFocus();
      cell.box->selectAll();
      return;
    }
  }
  (void)Proceed(wb_.host, ApplyStopBandFilter(wb_, StopBandSettingsOf(wb_)));
}
