// Driving real pages headless: a QApplication for the whole test program, a scripted
// host, and a queue of steps that take the place of the modal wait of each opened page.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <type_traits>
#include <string>

#include "pages/application.h"
#include "pages/navigator.h"
#include "pages/page.h"
#include "support/scripted_host.h"

using namespace sa::pages;

// The program's own application object, so that its event-loop boundary is what runs.
// It is made by the test program's main.
inline GuardedApplication& App() { return *static_cast<GuardedApplication*>(qApp); }

// Saves a picture of a page or figure into the build tree, for a person to look at.
inline void SaveShot(QWidget& widget, const std::string& name) {
  const QString path = QString(WB_TEST_OUTPUT) + "/" + QString::fromStdString(name) + ".png";
  EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

// A scripted host that can also put each figure on a real plot page, as kestran's does.
class PlottingHost : public ScriptedHost {
 public:
  std::function<void()> onPlot;
  // Opens a real plot page, whose answer on CLOSE is then the host's, as in kestran.
  std::function<std::optional<FigureFileRequest>()> onPlotPage;
  std::optional<FigureFileRequest> ShowPlot(const Workbench& wb) override {
    auto request = ScriptedHost::ShowPlot(wb);
    if (onPlot) onPlot();
    if (onPlotPage) return onPlotPage();
    return request;
  }
};

struct PageBench {
  PlottingHost host;
  Workbench wb{host};
};

class PageTest : public ::testing::Test {
 protected:
  // What to do with a page that opens. A step may take it as a Page, or as any frame the
  // navigator opens (the plot page is no Page).
  struct Step {
    std::function<void(PageFrame&)> run;
    template <class F>
      requires std::is_invocable_v<F&, PageFrame&>
    Step(F f) : run(std::move(f)) {}
    template <class F>
      requires(!std::is_invocable_v<F&, PageFrame&> && std::is_invocable_v<F&, Page&>)
    Step(F f)
        : run([f = std::move(f)](PageFrame& frame) mutable {
            auto* page = dynamic_cast<Page*>(&frame);
            ASSERT_NE(page, nullptr) << "not a page: " << frame.windowTitle().toStdString();
            f(*page);
          }) {}
    void operator()(PageFrame& frame) { run(frame); }
  };

  PageBench bench;
  Workbench& wb = bench.wb;
  PlottingHost& host = bench.host;
  Navigator nav;
  std::deque<Step> steps;           // one for each page expected to open, in order
  std::vector<std::string> opened;  // window captions of the pages opened

  void SetUp() override {
    App().SetHost(&host);
    nav.SetInterceptor([this](PageFrame& page) {
      opened.push_back(page.windowTitle().toStdString());
      if (steps.empty()) {
        ADD_FAILURE() << "unexpected page: " << page.windowTitle().toStdString();
        return;
      }
      Step step = std::move(steps.front());
      steps.pop_front();
      step(page);
    });
  }
  void TearDown() override {
    EXPECT_TRUE(steps.empty()) << steps.size() << " expected page(s) never opened";
    nav.SetInterceptor(nullptr);
    App().SetHost(nullptr);
  }

  // A step that expects a page of type P and drives it.
  template <class P>
  static Step On(std::function<void(P&)> drive) {
    return [drive](PageFrame& page) {
      auto* p = dynamic_cast<P*>(&page);
      ASSERT_NE(p, nullptr) << "another page opened: " << page.windowTitle().toStdString();
      drive(*p);
    };
  }

  std::vector<std::string> Messages() const { return host.Texts(HostCall::Message); }
};
