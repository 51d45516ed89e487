// The main directory, with the checks that guard its steps.
#pragma once

#include <string_view>

#include "pages/page.h"

class MenuList;
class QPushButton;

// Warns, with a Yes/No question, when the number of monthly or quarterly observations is
// not a whole number of years; Answer is true for Yes (and when there is nothing to say).
void DataAlert(Workbench& wb, RBox& DataBox, bool& Answer);

// Makes the checks named by their letters, in the order given: A page parameters, B data,
// C a seasonal frequency, D detrended data, E DataAlert. The first that fails shows its
// message and the result is false.
bool StepChecks(Workbench& wb, std::string_view letters);

// Said when a step's page belongs to a part of the program not built into this version.
inline constexpr const char* StepNotAvailable =
    "This step is not available in this version of the program.";

class TFmainpage : public Page {
  Q_OBJECT
 public:
  explicit TFmainpage(Workbench& wb, QWidget* parent = nullptr);

  void ListMainClick(int row);
  void BtnRETURNClick();

  MenuList* ListMain;
  QPushButton* BtnRETURN;
};
