/*
 * Shows the table of residual-seasonality diagnostics for the present adjustment, computed afresh
 * each time the page is activated. PLOT asks the step layer for the diagnostics figure and reports
 * any refusal.
 */
#include "pages/diagnostics.h"

#include <QStringList>

#include "steps/diagnostics.h"
#include "pages/namespace.h"

namespace sa::pages {

TFdiagnostics::TFdiagnostics(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "DIAGNOSE RESIDUAL SEASONALITY", parent) {
  AddTitle("DIAGNOSE RESIDUAL SEASONALITY");
  LblTable = AddText({});
  // Selectable, so the table's text can be copied.
  LblTable->setTextInteractionFlags(Qt::TextSelectableByMouse);
  AddText({"", "The verdict is residual seasonality when the QS or the F p-value is below",
           "0.01, doubtful when either is below 0.05. PLOT shows the periodogram of the",
           "differenced adjusted series, its seasonal frequencies marked on the axis;",
           "the save page saves the table as CSV."});
  BtnRETURN = AddLeaveButton("&RETURN", &TFdiagnostics::BtnRETURNClick);
  BtnPLOT = AddButton("&PLOT", &TFdiagnostics::BtnPLOTClick);
}

void TFdiagnostics::FormActivate() {
  AdjustmentDiagnostics d;
  // On a refused diagnosis the table is emptied, so no table from an earlier adjustment is left on
  // show.
  if (!Passes(DiagnoseAdjustment(wb_, d))) {
    LblTable->setText(QString());
    return;
  }
  QStringList lines;
  for (const std::string& line : DiagnosticsTable(d)) lines << QString::fromStdString(line);
  LblTable->setText(lines.join('\n'));
}

void TFdiagnostics::BtnPLOTClick() { (void)Passes(ShowDiagnosticsFigure(wb_)); }

}  // namespace sa::pages
