/*
 * Builds the transforms menu. Each numbered row needs data present and calls a member that applies
 * one transform through TransformData, then tells the user what was done. Each row's action is a
 * pointer to a member, bound to this page, so all four rows share one entry builder. A refused
 * transform returns its Status unchanged, and no message is shown.
 */
#include "pages/datatransforms.h"

#include "steps/menus.h"
#include "steps/transform.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

// The transforms page says it its own way.
constexpr Need DataThere{Need::Data, " There are no data"};

}  // namespace

TFdatatransforms::TFdatatransforms(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "Data Transforms", parent) {
  // The action lambda captures this and the member pointer, and calls the member through ->* when
  // the row is performed.
  auto row = [this](const char* label, char key, Status (TFdatatransforms::*transform)()) {
    return MenuEntry{label, key, {DataThere}, [this, transform] { return (this->*transform)(); }};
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

Status TFdatatransforms::SubtractTheMean() {
  if (Status s = TransformData(wb_, {TransformSettings::SubtractMean}); !s) return s;
  wb_.host.Message("The data are now mean-adjusted");
  return Status::Ok();
}

Status TFdatatransforms::TakeDifferences() {
  TransformSettings settings{TransformSettings::Differences};
  const std::string question = SecondDifferencesQuestion(wb_);
  // An empty question means there is nothing to ask, so Confirm is called only for a non-empty
  // question.
  settings.SecondDifferences = !question.empty() && wb_.host.Confirm(question);
  // DiffOrder is read before TransformData can raise it, so the message about first differences
  // appears only when the data had no differences before.
  const bool first = wb_.DataBox.DiffOrder == 0;
  if (Status s = TransformData(wb_, settings); !s) return s;
  if (first) wb_.host.Message("You have taken first differences of the data");
  return Status::Ok();
}

Status TFdatatransforms::TakeLogarithms() {
  if (Status s = TransformData(wb_, {TransformSettings::Logarithms}); !s) return s;
  wb_.host.Message("The original data have been replaced by their logrithms");
  return Status::Ok();
}

// The trend, residuals and seasonal component were found for the logarithms: like every
// other transform, the anti-logarithms leave none of them standing.
Status TFdatatransforms::TakeAntilogarithms() {
  if (Status s = TransformData(wb_, {TransformSettings::Antilogarithms}); !s) return s;
  wb_.host.Message("The anti-logarithms of the data have been taken");
  return Status::Ok();
}

}  // namespace sa::pages
