#include "pages/titlepage.h"

#include <QLabel>
#include <QPushButton>

#include "pages/mainpage.h"

TFtitlepage::TFtitlepage(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "TITLE PAGE", parent) {
  auto* heading = MakeTitle("KESTRAN: ENHANCED METHODS OF SEASONAL ADFUSTMENT", 24);
  heading->setWordWrap(true);
  MakeText({"                 A workbench for economic time series", "",
            "Conventional model-based methods of seasonal adjustment",
            "nullify the elements of the data at the seasonal frequencies",
            "and attenuate the elements at the adjacent frequencies.", "",
            "It may be better to nullify some of the adjacent elements as",
            "well, since they too can belong to the seasonal fluctuations.", "",
            "This program offers two sets of procedures for the purpose.",
            "The first uses time-domain filters, augmented by filters that",
            "are aimed at the frequencies adjacent to the seasonal ones.", "",
            "The second uses a Fourier transform, which reveals the elements",
            "of the data at all frequencies, so that those in the vicinity",
            "of the seasonal frequencies can be attenuated or eliminated at", "will."},
           60, 80);
  BtnCLOSE = MakeButton("&CLOSE", 40, 610);
  BtnPROCEED = MakeButton("&PROCEED", 760, 610);
  connect(BtnCLOSE, &QPushButton::clicked, this, Guarded(&TFtitlepage::BtnCLOSEClick));
  connect(BtnPROCEED, &QPushButton::clicked, this, Guarded(&TFtitlepage::BtnPROCEEDClick));
}

void TFtitlepage::FormActivate() { StartUpReset(wb_); }

void TFtitlepage::BtnCLOSEClick() { nav_.End(); }

void TFtitlepage::BtnPROCEEDClick() {
  TFmainpage page(wb_, nav_, this);
  nav_.Open(page);
}
