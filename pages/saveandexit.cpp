#include "pages/saveandexit.h"

#include <QPushButton>

#include "core/datafile.h"
#include "core/fileerror.h"
#include "pages/navigation.h"
#include "pages/widgets.h"
#include "prep/fourier.h"

TFsaveandexit::TFsaveandexit(Workbench& wb, QWidget* parent) : Page(wb, "SAVE AND EXIT", parent) {
  MakeTitle("SAVE AND EXIT");
  ListBox = new MenuList(this);
  ListBox->setGeometry(140, 90, 640, 400);
  MakeText({"Click on an item in the List Box. Thereafter, the List",
            "Box becomes active and letters can be typed instead"},
           120, 530);
  BtnRETURN = MakeButton("&RETURN", 40, 610);
  BtnCLOSE = MakeButton("&CLOSE", 760, 610);
  connect(ListBox, &MenuList::itemChosen, this, &TFsaveandexit::ListBoxClick);
  connect(BtnRETURN, &QPushButton::clicked, this, &TFsaveandexit::BtnRETURNClick);
  connect(BtnCLOSE, &QPushButton::clicked, this, &TFsaveandexit::BtnCLOSEClick);
}

void TFsaveandexit::FormActivate() {
  ListBox->clear();
  rows_.clear();
  auto offer = [this](const char* line, Component component) {
    rows_.emplace_back(ListBox->count(), component);
    ListBox->addItem(line);
    ListBox->addItem("");
  };
  if (wb_.ThereIsData) offer("d. Save the Data", Data);
  if (wb_.WeHaveATrendCycle) offer("t. Save the Trend-Cycle", TrendCycle);
  if (wb_.WeHaveACycle) offer("c. Save the Cycle", Cycle);
  if (wb_.WeHaveSeasonalComponent) offer("s. Save the Seasonal Component", Seasonal);
  if (wb_.WeHavePolyResiduals)
    offer("r. Save the Polynomial Residuals", Residuals);
  else if (wb_.WeHaveACycle)
    offer("r. Save the Trend-cycle Residuals", Residuals);
  if (wb_.WeHaveSeasonallyAdjustedData) offer("a. Save the Seasonally-Adjusted Data", Adjusted);
  if (wb_.WeHaveSeasonallyAdjustedData && wb_.WeHaveATrendCycle)
    offer("e. Save the Seasonally-Adjusted Trend Residuals", AdjustedTrendResiduals);
}

void TFsaveandexit::ListBoxClick(int row) {
  const auto fileName = wb_.host.SaveFileName("");
  if (!fileName) {
    wb_.host.Message("You have opted not to save the file");
    return;
  }
  for (const auto& [line, component] : rows_)
    if (line == row) {
      Save(component, *fileName);
      return;
    }
}

void TFsaveandexit::Save(Component component, const std::string& fileName) {
  try {
    switch (component) {
      case Data:
        SaveDataVector(wb_.DataBox, wb_.DataVector, fileName);
        break;
      case TrendCycle:
        SaveDataVector(wb_.TrendBox, wb_.TrendVector, fileName);
        break;
      case Cycle:
        SaveDataVector(wb_.CycleBox, wb_.CycleVec, fileName);
        break;
      case Seasonal:
        SaveDataVector(wb_.SeasonBox, wb_.SeasonVec, fileName);
        break;
      case Residuals:
        SaveDataVector(wb_.ResidueBox, wb_.ResidueVec, fileName);
        break;
      case Adjusted:
        SaveDataVector(wb_.AdjustedBox, wb_.AdjustedVec, fileName);
        break;
      case AdjustedTrendResiduals: {
        // The adjusted data less the trend-cycle, over the length of the residuals.
        RBox box;
        LongVector difference;
        if (Status s = SubtractComponent(wb_.ResidueBox, box, wb_.AdjustedVec, wb_.TrendVector,
                                         difference);
            !s) {
          wb_.host.Message(s.Refusal());
          return;
        }
        SaveDataVector(box, difference, fileName);
        break;
      }
    }
  } catch (const FileError& error) {
    wb_.host.ReportError(error.what());
  }
}

void TFsaveandexit::BtnRETURNClick() { ClosePage(); }

void TFsaveandexit::BtnCLOSEClick() { EndProgram(); }
