// A whole session: from the title page through the page parameters, reading a real series,
// its parameters, plotting it and its periodogram, to saving it.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/datafile.h"
#include "page_support.h"
#include "pages/detrend.h"
#include "steps/data.h"
#include "pages/getdata.h"
#include "pages/mainpage.h"
#include "pages/pageparams.h"
#include "pages/plotscreen.h"
#include "pages/readdata.h"
#include "pages/saveandexit.h"
#include "pages/titlepage.h"
#include "pages/widgets.h"

using namespace sa::core;
using namespace sa::pages;
using namespace sa::steps;

namespace {

// Every figure, screenshot and saved file of the session goes under the test output directory.
const std::string Out = WB_TEST_OUTPUT;

// GhostscriptAccepts runs gs with the nullpage device, so the file is interpreted but nothing is
// drawn. An exit status of 0 counts as acceptance, and all of gs's output is discarded.
bool GhostscriptAccepts(const std::string& eps) {
  const std::string command =
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + eps + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace

// figure counts the plot pages closed through PlotAndSave.
class RoadTest : public PageTest {
 protected:
  int figure = 0;
  // onPlotPage opens a real TFplotScreen at 1024 by 768. The steps queued for it run during
  // nav.Open, and the host then receives whatever the page's Request holds.
  void SetUp() override {
    PageTest::SetUp();
    wb.ValidWdt = wb.ValidHgt = false;
    // Each figure goes on a real plot page, as in kestran.
    host.onPlotPage = [this] {
      TFplotScreen page(wb, nav);
      page.resize(1024, 768);
      nav.Open(page);
      return page.Request();
    };
  }
  // The plot page's part of the road: look at it, then CLOSE and save the figure.
  Step PlotAndSave(const std::string& name) {
    // PlotAndSave queues a yes and a file name before RETURN: the yes answers the EPS question,
    // and the file name is where the figure is written. The old file is removed first, so the
    // later check that it exists proves the session wrote it.
    return On<TFplotScreen>([this, name](TFplotScreen& plot) {
      SaveShot(plot, name);
      host.answers.push_back(true);
      host.fileNames.push_back(Out + "/" + name + ".eps");
      std::filesystem::remove(Out + "/" + name + ".eps");
      plot.BtnRETURNClick();
      EXPECT_TRUE(plot.Closed());
      ++figure;
    });
  }
};

TEST_F(RoadTest, FromTheTitlePageToSavedData) {
  const std::string example = std::string(WB_EXAMPLES) + "/us_real_gdp_quarterly.txt";
  const std::string saved = Out + "/road_saved_gdp.txt";
  std::filesystem::remove(saved);

  TFtitlepage title(wb, nav);
  nav.StartRoot(title);
  SaveShot(title, "road_title");

  // Steps are queued in the order their pages open. Each step handles the next page of its type.
  steps.push_back(On<TFmainpage>([&](TFmainpage& main) {
    SaveShot(main, "road_main");
    // Nothing can be read before the page parameters are given.
    main.ListMainClick(2);
    // Row 0 opens the page parameters, row 2 opens the data page again, row 4 opens the detrend
    // page, and row 14 opens the save page.
    main.ListMainClick(0);
    main.ListMainClick(2);
    main.ListMainClick(4);
    main.ListMainClick(14);
    // The yes answers the leaving confirmation that the RETURN below raises.
    host.answers.push_back(true);  // leave the main directory, data and all
    main.BtnRETURNClick();
  }));
  // On this first visit, row 0 is refused because there are no page parameters yet, and the page
  // closes.
  steps.push_back(On<TFgetdata>([&](TFgetdata& get) {
    get.ListDataClick(0);
    EXPECT_TRUE(get.Closed());
  }));
  // setText alone does not finish editing, so each box's Exit handler is called directly.
  // PostScript is checked, which makes both plot pages ask the EPS question.
  steps.push_back(On<TFpageparams>([&](TFpageparams& params) {
    params.edWidth->setText("99");
    params.edWidthExit();
    params.edHeight->setText("99");
    params.edHeightExit();
    params.CheckBxPostScript->setChecked(true);
    SaveShot(params, "road_pageparams");
    params.BtnRETURNClick();
    EXPECT_TRUE(params.Closed());
  }));
  steps.push_back(On<TFgetdata>([&](TFgetdata& get) {
    SaveShot(get, "road_getdata");
    get.ListDataClick(2);   // no data yet
    get.ListDataClick(12);  // no periodogram either
    // An empty file name stands for a cancelled dialog, which produces "You have chosen not to
    // read the data!".
    host.fileNames.push_back(std::nullopt);
    get.ListDataClick(0);  // cancelled
    // Reading the example raises the non-numeric-symbols alert and then opens the Read the Data
    // page.
    host.fileNames.push_back(example);
    get.ListDataClick(0);
    EXPECT_TRUE(wb.ThereIsData);
    // With data read, rows 2 and 12 open the data graph and the periodogram, one plot page each.
    get.ListDataClick(2);
    get.ListDataClick(12);
    get.BtnRETURNClick();
  }));
  steps.push_back(On<TFreaddata>([&](TFreaddata& read) {
    EXPECT_EQ(read.EditNOPUNCT->text(), "203");
    read.RadioBtnQuarter->setChecked(true);
    read.EditMonthOrQuarter->setText("q1");
    read.EditYear->setText("1959");
    read.EditDataName->setText("US real GDP");
    SaveShot(read, "road_readdata");
    read.BtnRETURNClick();
    EXPECT_TRUE(read.Closed());
  }));
  steps.push_back(PlotAndSave("road_figure_data"));
  steps.push_back(PlotAndSave("road_figure_periodogram"));
  steps.push_back(On<TFdetrend>([&](TFdetrend& detrend) {
    // Row 7 is refused until the data are detrended by a polynomial regression.
    detrend.ListDetrendClick(7);
    detrend.BtnRETURNClick();
  }));
  steps.push_back(On<TFsaveandexit>([&](TFsaveandexit& save) {
    SaveShot(save, "road_save");
    host.fileNames.push_back(saved);
    // Row 0 saves the data to the file name queued just above.
    save.ListBoxClick(0);
    save.BtnRETURNClick();
  }));

  // PROCEED runs the whole session, with each queued step running as its page opens.
  title.BtnPROCEEDClick();

  EXPECT_EQ(opened, (std::vector<std::string>{"MAIN PAGE", "Get the Data", "Page Parameters",
                                              "Get the Data", "Read the Data", "FplotScreen",
                                              "FplotScreen", "DRTREND THE DATA", "SAVE AND EXIT"}));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "There are no page parameters. These are required before the data can be read",
                "First you must read the data", "First you must read the data",
                "You have chosen not to read the data!",
                "ALERT!\rThis file contains non-numeric symbols. Unless these are confined to the "
                "top of the file, the attempt to read it will be discontinued.",
                "To proceed, you must first detend the data by a polynomial regression"}));
  const auto plots = host.Plots();
  ASSERT_EQ(plots.size(), 2u);
  EXPECT_EQ(plots[0].graphType, DataGraph);
  EXPECT_EQ(plots[0].plotBox.NoPunct, 203);
  EXPECT_NE(plots[0].legend.find("US real GDP"), std::string::npos) << plots[0].legend;
  EXPECT_EQ(plots[1].graphType, PeriodoGraph);
  EXPECT_EQ(plots[1].legend, "The periodogram of US real GDP");
  const std::string eps =
      "You have chosen an EPS format. Do you wish to save the PostScript code of the graphic?";
  EXPECT_EQ(host.Texts(HostCall::Confirm),
            (std::vector<std::string>{eps, eps,
                                      "Leaving the main directory discards the data and every "
                                      "result. Do you wish to leave?"}));
  EXPECT_TRUE(host.Texts(HostCall::ReportError).empty());
  // There are two open-file dialogs: the cancelled one and the one that read the example.
  EXPECT_EQ(host.Texts(HostCall::OpenFile), std::vector<std::string>(2, DataFileFilter));

  // The figures were written, numbered 0 and 1, and Ghostscript takes them.
  EXPECT_EQ(wb.FigNumber, 2);
  for (const char* name : {"road_figure_data", "road_figure_periodogram"}) {
    const std::string eps = Out + "/" + name + ".eps";
    ASSERT_TRUE(std::filesystem::exists(eps)) << eps;
    // Ghostscript is installed with the build (build.sh): its absence is a failure.
    EXPECT_TRUE(GhostscriptAccepts(eps)) << eps << " (is gs installed?)";
  }

  // The saved data read back as the series that was read.
  Bench check;
  // The saved file is read back into a separate Bench, because the fixture's workbench was reset
  // when the session left the main page.
  ReadDataSafely(check.wb, saved, check.wb.DataBox, check.wb.DataVector, MaxArray);
  ASSERT_EQ(check.wb.DataBox.NoPunct, 203);
  EXPECT_DOUBLE_EQ(check.wb.DataVector[0], 2710.349);
  EXPECT_DOUBLE_EQ(check.wb.DataVector[1], 2778.801);

  // Back on the title page the run starts afresh.
  EXPECT_TRUE(wb.NoPageParameters);
  // After leaving the main page, the workbench holds no data and its series name is back to the
  // default.
  EXPECT_FALSE(wb.ThereIsData);
  EXPECT_EQ(wb.DataName, "an unnamed series");
}
