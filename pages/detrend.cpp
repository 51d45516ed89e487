#include "pages/detrend.h"

#include <QPushButton>

#include "pages/mainpage.h"
#include "pages/widgets.h"

TFdetrend::TFdetrend(Workbench& wb, QWidget* parent) : Page(wb, "DRTREND THE DATA", parent) {
  MakeTitle("TREND ESTIMATION AND DETRENDING");
  MakeText({"The seasonal-adjustment procedures are applied to detrended",
            "data: the residual deviations from an interpolated trend.",
            "The time-domain filters and the variable smoothing filter are",
            "Wiener-Kolmogorov filters, applied directly to the trended data",
            "to create the trend. The frequency-domain filters are applied",
            "to the residuals of a polynomial regression, which may be",
            "extrapolated and/or tapered; the trend is then the filtered",
            "sequence added to the polynomial."},
           60, 70);
  ListDetrend = new MenuList(this);
  ListDetrend->addItems({"", "1. Polynomial Regression", "", "2. Time-Domain Filters", "",
                         "3. Variable Smoothing", "", "4. Frequency Domain Filters"});
  ListDetrend->setGeometry(160, 290, 600, 220);
  MakeText({"Click on an item in the List Box. Thereafter, the List",
            "Box becomes active and numbers can be typed instead"},
           120, 530);
  BtnRETURN = MakeButton("&RETURN", 40, 610);
  connect(ListDetrend, &MenuList::itemChosen, this, &TFdetrend::ListDetrendClick);
  connect(BtnRETURN, &QPushButton::clicked, this, &TFdetrend::BtnRETURNClick);
}

void TFdetrend::ListDetrendClick(int row) {
  switch (row) {
    case 1:  // polynomial regression page
    case 3:  // Wiener-Kolmogorov page
    case 5:  // variable smoothing page
      wb_.host.Information(StepNotAvailable);
      break;
    case 7:
      if (wb_.DataAreTrended)
        wb_.host.Message("To proceed, you must first detend the data by a polynomial regression");
      else if (wb_.WeHaveATrendCycle)
        wb_.host.Message(
            "The current residuals are deviations from a trend-cycle function. To apply"
            " a frequency-domain filter, you must regenerate the polynomial residuals");
      else  // the lowpass page when the residuals are extrapolated, else the extrapolation page
        wb_.host.Information(StepNotAvailable);
      break;
    default:
      break;
  }
}

void TFdetrend::BtnRETURNClick() { ClosePage(); }
