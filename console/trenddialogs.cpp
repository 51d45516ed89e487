#include "console/trenddialogs.h"

#include "steps/menu.h"

bool PolynomialTrendDialog(ConsoleState& s) {
  s.wb.host.Information(StepNotAvailable);
  return false;
}

void ButterworthDialog(ConsoleState& s) { s.wb.host.Information(StepNotAvailable); }

bool ApplyButterworthDialog(ConsoleState& s) {
  s.wb.host.Information(StepNotAvailable);
  return false;
}
