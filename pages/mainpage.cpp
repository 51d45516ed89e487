#include "pages/mainpage.h"

#include <QPushButton>
#include <string>

#include "core/text.h"
#include "pages/detrend.h"
#include "pages/getdata.h"
#include "pages/navigation.h"
#include "pages/pageparams.h"
#include "pages/saveandexit.h"
#include "pages/widgets.h"

void DataAlert(Workbench& wb, RBox& DataBox, bool& Answer) {
  Answer = true;
  const LongInt n = DataBox.NoPunct;
  LongInt r = 0;
  if (DataBox.DataFrequency == Monthly)
    r = n % 12;
  else if (DataBox.DataFrequency == Quarterly)
    r = n % 4;
  if (r == 0) return;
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
  Answer = wb.host.Warn(text);
}

bool StepChecks(Workbench& wb, std::string_view letters) {
  for (char check : letters) {
    switch (check) {
      case 'A':
        if (wb.NoPageParameters) {
          wb.host.Message("There are no page parameters");
          return false;
        }
        break;
      case 'B':
        if (!wb.ThereIsData) {
          wb.host.Message("No data have yet been read");
          return false;
        }
        break;
      case 'C':
        if (wb.DataBox.DataFrequency == Annual || wb.DataBox.DataFrequency == Other) {
          wb.host.Message("The data frequency must be Monthly of Quarterly");
          return false;
        }
        break;
      case 'D':
        if (!wb.WeHavePolyResiduals && !wb.WeHaveATrendCycle) {
          wb.host.Message("The data have yet to be detrended");
          return false;
        }
        break;
      case 'E': {
        bool answer = true;
        DataAlert(wb, wb.DataBox, answer);
        if (!answer) return false;
        break;
      }
      default:
        break;
    }
  }
  return true;
}

TFmainpage::TFmainpage(Workbench& wb, QWidget* parent) : Page(wb, "MAIN PAGE", parent) {
  MakeTitle("THE MAIN DIRECTORY");
  ListMain = new MenuList(this);
  ListMain->addItems(
      {"1. Page Parameters", "", "2. Get the Data, Transform the Data", "", "3. Detrend the Data",
       "", "4. Plot the Series", "", "5. Periodogram Analysis", "",
       "6. Apply a Time Domain Seasonal Adjustment Filter", "",
       "7. Apply a Frequency Domain Seasonal Adjustment Filter", "", "8. Save and Exit"});
  ListMain->setGeometry(120, 90, 680, 420);
  MakeText({"Click on an item in the List Box. Thereafter, the List",
            "Box becomes active and numbers can be typed instead"},
           120, 530);
  BtnRETURN = MakeButton("&RETURN", 40, 610);
  connect(ListMain, &MenuList::itemChosen, this, &TFmainpage::ListMainClick);
  connect(BtnRETURN, &QPushButton::clicked, this, &TFmainpage::BtnRETURNClick);
}

void TFmainpage::ListMainClick(int row) {
  switch (row) {
    case 0: {
      TFpageparams page(wb_, this);
      OpenPage(page);
      break;
    }
    case 2: {
      TFgetdata page(wb_, this);
      OpenPage(page);
      break;
    }
    case 4:
      if (StepChecks(wb_, "AB")) {
        TFdetrend page(wb_, this);
        OpenPage(page);
      }
      break;
    case 6:
      if (StepChecks(wb_, "AB")) wb_.host.Information(StepNotAvailable);
      break;
    case 8:
      if (StepChecks(wb_, "AB")) {
        wb_.FilterSpec.Seasonality = wb_.DataBox.DataFrequency;
        wb_.host.Information(StepNotAvailable);
      }
      break;
    case 10:
      if (StepChecks(wb_, "ABCDE")) wb_.host.Information(StepNotAvailable);
      break;
    case 12:
      if (StepChecks(wb_, "ABCDE")) {
        wb_.DoSeasonalAdjustment = true;
        wb_.host.Information(StepNotAvailable);
      }
      break;
    case 14: {
      TFsaveandexit page(wb_, this);
      OpenPage(page);
      break;
    }
    default:
      break;
  }
}

void TFmainpage::BtnRETURNClick() { ClosePage(); }
