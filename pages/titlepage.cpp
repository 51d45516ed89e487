/*
 * The program's opening page: a title and an outline of the two families of methods. CLOSE ends
 * the navigation through nav_.End, PROCEED opens the main page, and activation resets the
 * workbench through StartUpReset.
 */
#include "pages/titlepage.h"

#include <QLabel>
#include <QPushButton>

#include "pages/mainpage.h"
#include "pages/namespace.h"

namespace sa::pages {

TFtitlepage::TFtitlepage(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "TITLE PAGE", parent) {
  // Word wrap lets the long title break across lines instead of widening the page.
  AddTitle("KESTRAN: ENHANCED METHODS OF SEASONAL ADFUSTMENT")->setWordWrap(true);
  AddText({"                 A workbench for economic time series", "",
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
           "of the seasonal frequencies can be attenuated or eliminated at", "will."});
  BtnCLOSE = AddLeaveButton("&CLOSE", &TFtitlepage::BtnCLOSEClick);
  BtnPROCEED = AddButton("&PROCEED", &TFtitlepage::BtnPROCEEDClick);
}

void TFtitlepage::FormActivate() { StartUpReset(wb_); }

void TFtitlepage::BtnCLOSEClick() { nav_.End(); }

void TFtitlepage::BtnPROCEEDClick() {
  // The main page is a local object, so it exists only while Open runs and is built afresh on
  // every PROCEED.
  TFmainpage page(wb_, nav_, this);
  nav_.Open(page);
}

}  // namespace sa::pages
