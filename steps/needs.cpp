/*
 * Checks whether the workbench is ready for a step. CheckNeeds takes the needs in the order given
 * and stops at the first that fails: most are flag tests in Met that return the need's own refusal
 * sentence, while WholeYears instead runs DataAlert, which asks the host a Yes/No question when
 * monthly or quarterly data do not fill whole years.
 */
#include "steps/needs.h"

#include <string>

#include "core/text.h"
#include "steps/namespace.h"

namespace sa::steps {

// Annual and other data leave r at 0 and pass silently. For example, 27 monthly points give r = 27
// % 12 = 3, so the user is told to discard 3 points; a remainder of 1 reads "one point".
Status DataAlert(Workbench& wb, const RBox& DataBox) {
  const LongInt n = DataBox.NoPunct;
  LongInt r = 0;
  if (DataBox.DataFrequency == Monthly)
    r = n % 12;
  else if (DataBox.DataFrequency == Quarterly)
    r = n % 4;
  if (r == 0) return Status::Ok();
  std::string text;
  if (DataBox.DataFrequency == Monthly)
    text = " The number of monthly observations is " + IntegerToString(n) +
           ", which is not divisible by 12. It is advised that, before seasonally";
  else
    text = " The number of quarterly observations is " + IntegerToString(n) +
           ", which is not divisible by 4. It is advised that, before seasonally";
  if (r == 1)
    text += " adjusting the data, you should discard one point.";
  else
    text += " adjusting the data, you should discard " + IntegerToString(r) + " points.";
  text += "\r";
  text += " Do you wish to proceed?";
  return wb.host.Warn(text) ? Status::Ok() : Status::Declined();
}

namespace {

bool Met(const Workbench& wb, Need::Kind kind) {
  switch (kind) {
    case Need::PageParameters:
      return !wb.NoPageParameters;
    case Need::Data:
      return wb.ThereIsData;
    case Need::SeasonalFrequency:
      return wb.DataBox.DataFrequency != Annual && wb.DataBox.DataFrequency != Other;
    case Need::Detrended:
      return wb.WeHavePolyResiduals || wb.WeHaveATrendCycle;
    case Need::WholeYears:
      // WholeYears never reaches here from CheckNeeds, which sends it to DataAlert; it falls
      // through to true.
      break;
  }
  return true;
}

}  // namespace

Status CheckNeeds(Workbench& wb, const Needs& needs) {
  for (const Need& need : needs) {
    if (need.kind == Need::WholeYears) {
      if (Status s = DataAlert(wb, wb.DataBox); !s) return s;
    } else if (!Met(wb, need.kind)) {
      return Status::Refuse(need.refusal);
    }
  }
  return Status::Ok();
}

}  // namespace sa::steps
