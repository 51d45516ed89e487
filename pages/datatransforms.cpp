#include "pages/datatransforms.h"

#include "steps/menus.h"
#include "steps/transform.h"

namespace {

// The transforms page says it its own way.
constexpr Need DataThere{Need::Data, " There are no data"};

}  // namespace

TFdatatransforms::TFdatatransforms(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "Data Transforms", parent) {
  Place(160, 110, 600, 260, 120, 420);
  auto row = [this](const char* label, char key, Status (TFdatatransforms::*transform)()) {
    return MenuEntry{label, key, {DataThere}, [this, transform] { return Transform(transform); }};
  };
  ShowTable(MenuTable{"TRANSFORM THE DATA",
                      Spaced({row("1. Subtract the Mean from the Data", '1',
                                  &TFdatatransforms::SubtractTheMean),
                              row("2. Take Differences", '2', &TFdatatransforms::TakeDifferences),
                              row("3. Take Natural Logarithms", '3',
                                  &TFdatatransforms::TakeLogarithms),
                              row("4. Take Anti-logarithms", '4',
                                  &TFdatatransforms::TakeAntilogarithms)}),
                      NumberedMenuHint});
}

Status TFdatatransforms::Transform(Status (TFdatatransforms::*transform)()) {
  return (this->*transform)();
}

Status TFdatatransforms::SubtractTheMean() {
  if (wb_.MeanAdjustedData) {
    wb_.host.Message("you have already mean-adjusted the data");
    return Status::Ok();
  }
  if (Status s = ::SubtractTheMean(wb_); !s) return s;
  wb_.host.Message("The data are now mean-adjusted");
  return Status::Ok();
}

// NameStore keeps the name the series had before it was differenced, so that the second
// differences are named after the series and not after its first differences.
Status TFdatatransforms::TakeDifferences() {
  switch (wb_.DataBox.DiffOrder) {
    case 0:
      if (Status s = ::TakeDifferences(wb_); !s) return s;
      wb_.host.Message("You have taken first differences of the data");
      wb_.DataName = "the first differences of " + wb_.NameStore;
      return Status::Ok();
    case 1:
      if (!wb_.host.Confirm(std::string("You have already taken first differences of the data,") +
                            " Do you wish to take second differences?"))
        return Status::Ok();
      if (Status s = ::TakeDifferences(wb_); !s) return s;
      wb_.DataName = "the second differences of " + wb_.NameStore;
      return Status::Ok();
    default:
      wb_.host.Message("You have already taken second differences of the data");
      return Status::Ok();
  }
}

Status TFdatatransforms::TakeLogarithms() {
  if (wb_.LogsTaken) {
    wb_.host.Message("You have already taken logarithms of the data");
    return Status::Ok();
  }
  if (Status s = ::TakeLogarithms(wb_); !s) return s;
  wb_.host.Message("The original data have been replaced by their logrithms");
  wb_.DataName = "the logarithms of " + wb_.DataName;
  wb_.NameStore = wb_.DataName;
  return Status::Ok();
}

// The trend, residuals and seasonal component were found for the logarithms: like every
// other transform, the anti-logarithms leave none of them standing.
Status TFdatatransforms::TakeAntilogarithms() {
  if (Status s = ::TakeAntilogarithms(wb_); !s) return s;
  wb_.host.Message("The anti-logarithms of the data have been taken");
  return Status::Ok();
}
