#include "pages/getdata.h"

#include <QPushButton>

#include "core/datafile.h"
#include "core/fileerror.h"
#include "graphs/legends.h"
#include "pages/mainpage.h"
#include "pages/navigation.h"
#include "pages/readdata.h"
#include "pages/widgets.h"
#include "prep/fourier.h"

TFgetdata::TFgetdata(Workbench& wb, QWidget* parent) : Page(wb, "Get the Data", parent) {
  MakeTitle("GET THE DATA");
  ListData = new MenuList(this);
  ListData->addItems({"1. Read the Data", "", "2. Plot the Data", "", "3. Transform the Data", "",
                      "4. Segment the Data", "", "5. Discard Some Data", "",
                      "6. Polynomial Regression", "", "7. Plot the Periodogram"});
  ListData->setGeometry(160, 90, 600, 400);
  MakeText({"Click on an item in the List Box. Thereafter, the List",
            "Box becomes active and numbers can be typed instead"},
           120, 530);
  BtnRETURN = MakeButton("&RETURN", 40, 610);
  connect(ListData, &MenuList::itemChosen, this, &TFgetdata::ListDataClick);
  connect(BtnRETURN, &QPushButton::clicked, this, &TFgetdata::BtnRETURNClick);
}

void TFgetdata::ListDataClick(int row) {
  switch (row) {
    case 0:
      ReadTheData();
      break;
    case 2:
      PlotTheData();
      break;
    case 4:  // transforms page
    case 6:  // segmentation page
    case 8:  // delete-data page
      if (!wb_.ThereIsData)
        wb_.host.Message("First you must read the data");
      else
        wb_.host.Information(StepNotAvailable);
      break;
    case 10:  // polynomial regression page
      wb_.host.Information(StepNotAvailable);
      break;
    case 12:
      PlotThePeriodogram();
      break;
    default:
      break;
  }
}

void TFgetdata::ReadTheData() {
  if (wb_.NoPageParameters) {
    wb_.host.Message(
        "There are no page parameters. These are required before the data can be read");
    ClosePage();
    return;
  }
  const auto fileName = wb_.host.OpenFileName("Text files only|*.txt");
  if (!fileName) {
    wb_.host.Message("You have chosen not to read the data!");
    return;
  }
  try {
    ReadDataSafely(wb_, *fileName, wb_.DataBox, wb_.DataVector, MaxArray);
  } catch (const FileError& error) {
    // The reader has left the earlier data as they were.
    wb_.host.ReportError(error.what());
    return;
  }
  TFreaddata page(wb_, this);
  OpenPage(page);
  if (wb_.DataBox.NoPunct > 0) wb_.ThereIsData = true;
}

void TFgetdata::PlotTheData() {
  if (!wb_.ThereIsData) {
    wb_.host.Message("First you must read the data");
    return;
  }
  wb_.Legend = DataLegend(wb_.DataBox, wb_.DataName);
  wb_.GraphType = DataGraph;
  wb_.PlotBox = wb_.DataBox;
  wb_.PlotVector = wb_.DataVector;
  wb_.host.ShowPlot();
  if (wb_.WeHavePolyResiduals) {
    wb_.Legend = PolynomialResiduals(wb_.PolyParas, wb_.DataBox, wb_.DataName);
    wb_.GraphType = DataGraph;
    wb_.PlotBox = wb_.ResidueBox;
    wb_.PlotVector = wb_.ResidueVec;
    wb_.host.ShowPlot();
  }
}

void TFgetdata::PlotThePeriodogram() {
  wb_.FilterSpec.Seasonality = wb_.DataBox.DataFrequency;
  if (!wb_.ThereIsData) {
    wb_.host.Message("First you must read the data");
    return;
  }
  SlowFourier(wb_.DataBox, wb_.DataVector, Alpha, Beta);
  if (Status s = MakeThePeriodogram(wb_.DataBox, wb_.SpectraBox, wb_.SpectraVec, Alpha, Beta);
      !s) {
    wb_.host.Message(s.Refusal());
    return;
  }
  wb_.Legend = "The periodogram of " + wb_.DataName;
  wb_.GraphType = PeriodoGraph;
  wb_.host.ShowPlot();
  if (wb_.WeHavePolyResiduals) {
    SlowFourier(wb_.ResidueBox, wb_.ResidueVec, Alpha, Beta);
    if (Status s =
            MakeThePeriodogram(wb_.DataBox, wb_.SpectraBox, wb_.SpectraVec, Alpha, Beta);
        !s) {
      wb_.host.Message(s.Refusal());
      return;
    }
    wb_.Legend =
        "The periodogram of the residual deviations from a polynomial trend interpolated into " +
        wb_.DataName;
    wb_.GraphType = PeriodoGraph;
    wb_.host.ShowPlot();
  }
}

void TFgetdata::BtnRETURNClick() { ClosePage(); }
