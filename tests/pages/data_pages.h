// Support for the tests of the data pages: series put in place as if read, files read
// through the get-data menu, and figures shown on real plot pages.
#pragma once

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/databox.h"
#include "page_support.h"
#include "pages/getdata.h"
#include "pages/plotscreen.h"
#include "pages/readdata.h"
#include "pages/widgets.h"

using namespace sa::core;
using namespace sa::pages;

class DataPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    wb.NoPageParameters = false;
    wb.BoxWidth = 12;
    wb.BoxHeight = 8;
  }

  // n points t -> f(t), as a file read with that many points would leave them.
  void Series(int n, const std::function<double(int)>& f, Frequency frequency = Other,
              const std::string& name = "a test series") {
    wb.DataBox = RBox{};
    wb.DataBox.NoPunct = n;
    for (int t = 0; t < n; ++t) wb.DataVector[t] = f(t);
    MakeDataBox(wb.DataBox, wb.DataVector);
    wb.DataBox.DataFrequency = frequency;
    wb.ThereIsData = n > 0;
    wb.EnoughData = n >= 10;
    wb.DataName = wb.NameStore = name;
  }

  static std::string WriteSeries(const std::string& name, const std::vector<double>& values) {
    const std::string path = std::string(WB_TEST_OUTPUT) + "/" + name;
    std::ofstream out(path);
    for (double v : values) out << v << "\n";
    return path;
  }

  // Reads a file through the get-data menu and names the series on the data-parameters
  // page; the frequency is chosen there by its button.
  void Read(TFgetdata& get, const std::string& file, const std::string& name,
            Frequency frequency = Other) {
    host.fileNames.push_back(file);
    steps.push_back(On<TFreaddata>([name, frequency](TFreaddata& read) {
      if (frequency == Monthly) read.RadioBtnMonthly->setChecked(true);
      if (frequency == Quarterly) read.RadioBtnQuarter->setChecked(true);
      if (frequency == Annual) read.RadioBtnAnnual->setChecked(true);
      read.EditDataName->setText(QString::fromStdString(name));
      read.BtnRETURNClick();
    }));
    get.ListDataClick(0);
  }

  // From now on each figure is put on a real plot page, as kestran does; the page below is
  // activated again when it closes. With a name, each page is saved as a picture.
  void RealPlotPages(const std::string& shotName = "") {
    host.onPlotPage = [this, shotName] {
      const int number = shots_++;
      steps.push_front(On<TFplotScreen>([shotName, number](TFplotScreen& plot) {
        if (!shotName.empty()) SaveShot(plot, shotName + "_" + std::to_string(number));
        plot.BtnRETURNClick();
      }));
      TFplotScreen plot(wb, nav);
      plot.resize(1024, 768);
      nav.Open(plot);
      return plot.Request();
    };
  }

  // Types text into a box as a user would, key by key.
  static void Type(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClicks(box, text);
  }
  // Empties a box with the backspace key.
  static void Erase(QLineEdit* box) {
    box->end(false);
    while (!box->text().isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
  }

  std::vector<std::string> Legends() const {
    std::vector<std::string> out;
    for (const auto& p : host.Plots()) out.push_back(p.legend);
    return out;
  }

 private:
  int shots_ = 0;
};
