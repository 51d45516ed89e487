// Every page of kestran, laid out with a font half as large again as its own (and, in the
// test runs with QT_FONT_DPI=144 or QT_SCALE_FACTOR=2, scaled by 1.5 or 2 besides), on the
// screen of the run: the page fits the screen's free area, and no label, box, button or list
// is clipped by its window (or by the scrolled body it lies in) or its parent, squeezed below
// the size its text needs, or laid over a sibling.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/datafile.h"
#include "graphs/framing.h"
#include "page_support.h"
#include "pages/centralfilt.h"
#include "pages/datatransforms.h"
#include "pages/deletedata.h"
#include "pages/detrend.h"
#include "pages/diagnostics.h"
#include "pages/doublefilt.h"
#include "pages/extrapolate.h"
#include "pages/freqfiltsettings.h"
#include "pages/getdata.h"
#include "pages/lowfreqfilts.h"
#include "pages/mainpage.h"
#include "pages/pageparams.h"
#include "pages/periodgram.h"
#include "pages/plotdata.h"
#include "pages/plotscreen.h"
#include "pages/polyregress.h"
#include "pages/polyweights.h"
#include "pages/quadstop.h"
#include "pages/readdata.h"
#include "pages/saveandexit.h"
#include "pages/segmentation.h"
#include "pages/smoothfilt.h"
#include "pages/stopbands.h"
#include "pages/timeseafilt.h"
#include "pages/titlepage.h"
#include "pages/triplefilt.h"
#include "pages/varismoooth.h"
#include "pages/wienerfilts.h"
#include "steps/trend.h"

using namespace sa::core;
using namespace sa::graphs;
using namespace sa::pages;
using namespace sa::steps;

namespace {

// A host that lets every page open: it says no to each question and cancels each dialog.
class QuietHost : public ScriptedHost {
 public:
  bool Confirm(std::string_view) override { return false; }
  bool Warn(std::string_view) override { return false; }
  std::optional<std::string> OpenFileName(std::string_view) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(std::string_view) override { return std::nullopt; }
  std::optional<std::size_t> Choose(std::string_view, const std::vector<std::string>&) override {
    return std::nullopt;
  }
};

// A Workbench as a user leaves it after reading a series of the given frequency, with page
// parameters set and the residuals of a quadratic trend ready for the filters.
struct ReadyBench {
  QuietHost host;
  Workbench wb{host};
  explicit ReadyBench(Frequency frequency) {
    wb.BoxWidth = 18;
    wb.BoxHeight = 12;
    PageParameters(wb);
    const std::string file = frequency == Quarterly ? "/us_real_gdp_quarterly.txt"
                                                    : "/eu_electrical_equipment_monthly.txt";
    ReadDataSafely(wb, std::string(WB_EXAMPLES) + file, wb.DataBox, wb.DataVector, MaxArray);
    wb.DataBox.DataFrequency = frequency;
    wb.ThereIsData = true;
    wb.DataName = wb.NameStore = "a test series";
    PolynomialSettings quadratic;
    quadratic.Degree = 2;
    EXPECT_TRUE(FitPolynomialTrend(wb, quadratic).ok());
    wb.DataAreTrended = false;
  }
};

struct PageMaker {
  std::string name;
  Frequency frequency;
  std::function<std::unique_ptr<PageFrame>(Workbench&, Navigator&)> make;
};

template <class P>
PageMaker Make(const char* name, Frequency frequency = Monthly) {
  return {name, frequency, [](Workbench& wb, Navigator& nav) -> std::unique_ptr<PageFrame> {
            return std::make_unique<P>(wb, nav);
          }};
}

std::vector<PageMaker> EveryPage() {
  return {
      Make<TFtitlepage>("TFtitlepage"),
      Make<TFmainpage>("TFmainpage"),
      Make<TFpageparams>("TFpageparams"),
      Make<TFgetdata>("TFgetdata"),
      Make<TFreaddata>("TFreaddata"),
      Make<TFdatatransforms>("TFdatatransforms"),
      Make<TFsegmentation>("TFsegmentation"),
      Make<TFdeletedata>("TFdeletedata"),
      Make<TFpolyregress>("TFpolyregress"),
      Make<TFpolyweights>("TFpolyweights"),
      Make<TFdetrend>("TFdetrend"),
      Make<TFextrapolate>("TFextrapolate"),
      Make<TFlowfreqfilts>("TFlowfreqfilts"),
      Make<TFvarismoooth>("TFvarismoooth"),
      Make<TFwienerfilts>("TFwienerfilts"),
      Make<TFtimeseafilt>("TFtimeseafilt"),
      Make<TFcentralfilt>("TFcentralfilt"),
      Make<TFsmoothfilt>("TFsmoothfilt"),
      Make<TFdoublefilt>("TFdoublefilt"),
      Make<TFtriplefilt>("TFtriplefilt"),
      Make<TFfreqfiltspec>("TFfreqfiltspec"),
      Make<TFstopbands>("TFstopbands"),
      Make<TFquadstop>("TFquadstop", Quarterly),
      Make<TFplotdata>("TFplotdata"),
      Make<TFperiodgram>("TFperiodgram"),
      Make<TFsaveandexit>("TFsaveandexit"),
      Make<TFdiagnostics>("TFdiagnostics"),
      {"TFplotScreen", Monthly,
       [](Workbench& wb, Navigator& nav) -> std::unique_ptr<PageFrame> {
         return std::make_unique<TFplotScreen>(wb, nav);
       }},
  };
}

QFont Larger(QFont font, double factor) {
  if (font.pixelSize() > 0)
    font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
  else
    font.setPointSizeF(font.pointSizeF() * factor);
  return font;
}

// Every font of the page (its own and each one set on a control) made larger by factor.
void EnlargeFonts(QWidget& page, double factor) {
  // A control whose own font sets only a weight follows the page's size: it grows once, with
  // the page. A control that sets its own size is enlarged by itself.
  std::vector<std::pair<QWidget*, QFont>> set;
  for (QWidget* w : page.findChildren<QWidget*>())
    if (w->testAttribute(Qt::WA_SetFont)) set.emplace_back(w, w->font());
  page.setFont(Larger(page.font(), factor));
  for (auto& [w, before] : set)
    if (w->font().pixelSize() == before.pixelSize() &&
        w->font().pointSizeF() == before.pointSizeF())
      w->setFont(Larger(w->font(), factor));
}

bool Checked(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QPushButton*>(w) || qobject_cast<const QRadioButton*>(w) ||
         qobject_cast<const QCheckBox*>(w) || qobject_cast<const QListWidget*>(w);
}

std::string Describe(const QWidget* w) {
  QString text;
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) text = e->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  std::ostringstream out;
  out << w->metaObject()->className() << " \"" << text.left(40).replace('\n', ' ').toStdString()
      << "\"";
  return out.str();
}

std::string Rect(const QRect& r) {
  std::ostringstream out;
  out << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
  return out.str();
}

// What a control of the page lies on: the content of the scroll area it is in, or the page.
const QWidget* Sheet(const QWidget* w, const QWidget& page) {
  for (const QWidget* p = w->parentWidget(); p && p != &page; p = p->parentWidget())
    if (auto* area = qobject_cast<const QScrollArea*>(
            p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
        area && area->widget() == p)
      return p;
  return &page;
}

// What is wrong with the laid-out page: one line per fault.
std::vector<std::string> Faults(QWidget& page) {
  std::vector<std::string> faults;
  auto fault = [&](const QWidget* w, const std::string& what) {
    faults.push_back(Describe(w) + ": " + what);
  };
  for (QWidget* w : page.findChildren<QWidget*>()) {
    if (!Checked(w) || !w->isVisibleTo(&page) || w->isWindow()) continue;
    // A box inside another control (a spin box, a list's editor) belongs to that control.
    if (!Checked(w->parentWidget()) && qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
      continue;
    const QWidget* sheet = Sheet(w, page);
    const QRect inWindow(w->mapTo(sheet, QPoint(0, 0)), w->size());
    if (!sheet->rect().contains(inWindow))
      fault(w, std::string(sheet == &page ? "lies outside its window " : "lies outside its body ") +
                   Rect(sheet->rect()) + " at " + Rect(inWindow));
    else if (!w->parentWidget()->rect().contains(w->geometry()))
      fault(w, "is clipped by its parent at " + Rect(w->geometry()));

    const QSize size = w->size();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (!label->text().isEmpty() && label->pixmap().isNull()) {
        const QSize need = label->sizeHint();
        if (label->wordWrap() ? label->heightForWidth(size.width()) > size.height()
                              : need.width() > size.width() || need.height() > size.height())
          fault(w, "needs " + Rect(QRect(QPoint(), need)) + " but has " +
                       Rect(QRect(QPoint(), size)));
      }
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      list->doItemsLayout();
      const QRect shown = list->viewport()->rect();
      int cut = 0;
      for (int r = 0; r < list->count(); ++r) {
        QListWidgetItem* item = list->item(r);
        const QRect line = list->visualItemRect(item);
        if (line.top() < shown.top() || line.bottom() > shown.bottom() ||
            list->fontMetrics().horizontalAdvance(item->text()) + 6 > shown.width())
          ++cut;
      }
      if (cut > 0)
        fault(w, std::to_string(cut) + " of its " + std::to_string(list->count()) +
                     " lines are cut");
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
      if (box->minimumSizeHint().height() > size.height() ||
          box->minimumSizeHint().width() > size.width())
        fault(w, "is squeezed to " + Rect(QRect(QPoint(), size)));
      // A figure shown is read whole.
      if (box->isReadOnly() && !box->text().isEmpty() &&
          box->fontMetrics().horizontalAdvance(box->text()) + 8 > size.width())
        fault(w, "cuts the figure it shows");
    } else {
      const QSize need = w->sizeHint();
      if (need.width() > size.width() || need.height() > size.height())
        fault(w, "needs " + Rect(QRect(QPoint(), need)) + " but has " +
                     Rect(QRect(QPoint(), size)));
    }

    for (QObject* other : w->parentWidget()->children()) {
      auto* sibling = qobject_cast<QWidget*>(other);
      if (!sibling || sibling == w || !sibling->isVisibleTo(&page) || sibling->isWindow())
        continue;
      // Each pair of checked controls is reported once.
      if (Checked(sibling) && sibling < w) continue;
      if (w->geometry().intersects(sibling->geometry()))
        fault(w, "overlaps " + Describe(sibling) + " at " +
                     Rect(w->geometry().intersected(sibling->geometry())));
    }
  }
  return faults;
}

// The device pixel ratio of the run: its scale factor, times the font resolution's share of
// 96 dots an inch (Qt 6 scales the whole window by it).
double ScaleFactor() {
  const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
  const double dpi = qEnvironmentVariable("QT_FONT_DPI", "96").toDouble();
  return (scale > 0 ? scale : 1) * (dpi > 0 ? dpi / 96 : 1);
}

}  // namespace

// Each page is opened as the navigator opens it (its activation run), shown with fonts half
// as large again, and its controls are measured.
TEST(PageLayoutTest, NoControlIsClippedOrOverlaid) {
  App();
  const QFont appFont = QApplication::font();
  const double factor = 1.5;
  QApplication::setFont(Larger(appFont, factor));
  for (const PageMaker& maker : EveryPage()) {
    SCOPED_TRACE(maker.name);
    ReadyBench bench(maker.frequency);
    App().SetHost(&bench.host);
    Navigator nav;
    std::vector<std::string> faults;
    std::unique_ptr<PageFrame> page = maker.make(bench.wb, nav);
    nav.SetInterceptor([&](PageFrame& opened) {
      if (&opened != page.get()) return;  // a page opened from the activation closes at once
      EnlargeFonts(opened, factor);
      opened.show();
      // Each change of size asks for another pass of the layouts; let them all run.
      for (int pass = 0; pass < 4; ++pass) QApplication::processEvents();
      EXPECT_DOUBLE_EQ(opened.devicePixelRatioF(), ScaleFactor());
      faults = Faults(opened);
      // The whole window, its frame and the row of buttons at its foot included, is on the
      // screen. (The plot page, no Page, fills it as a full-screen window, which a window
      // manager shows without a frame: its size is what counts.)
      const QRect free = opened.screen()->availableGeometry();
      const QRect window = dynamic_cast<Page*>(&opened) ? opened.frameGeometry()
                                                        : QRect(free.topLeft(), opened.size());
      if (!free.contains(window))
        faults.push_back("the window " + Rect(window) + " is larger than the screen's free area " +
                         Rect(free));
      SaveShot(opened, "layout_" + maker.name);
      opened.hide();
    });
    nav.Open(*page);
    nav.SetInterceptor(nullptr);
    App().SetHost(nullptr);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << maker.name << ":" << all;
  }
  QApplication::setFont(appFont);
}
