// The common frame of every kestran page: a modal window that opens at 920 by 680 and grows
// with its layout, with a bold fixed-pitch title, fixed-pitch body text, a row of buttons at
// the foot and activation steps.
//
// A page is declared in its constructor, top to bottom, without coordinates:
//
//   AddTitle("POLYNOMIAL REGRESSION");
//   auto* form = AddForm();                      // label : control rows
//   EdtDegree = AddField(form, "Degree of the Polynomial", new NumberField(...));
//   BtnRETURN = AddLeaveButton("&RETURN", &TFpolyregress::BtnRETURNClick);
//   BtnCONTINUE = AddButton("&CONTINUE", &TFpolyregress::BtnCONTINUEClick);
//   On(EdtDegree, &QLineEdit::textEdited, &TFpolyregress::EdtDegreeChange);
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/workbench.h"
#include "pages/navigator.h"
#include "steps/flow.h"
#include "pages/namespace.h"

class QBoxLayout;
class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QGroupBox;
class QVBoxLayout;

namespace sa::pages {

class MenuList;

// What the navigator opens: a modal window that speaks to the user through the host and
// closes only through its own buttons. A frame that is not a Page (the plot page) only looks
// at the Workbench.
class PageFrame : public QDialog {
  Q_OBJECT
 public:
  PageFrame(Host& host, Navigator& nav, const QString& caption, QWidget* parent = nullptr);

  // The steps a page performs when it opens and again whenever a page opened from it
  // closes.
  virtual void FormActivate() {}

  // The control that takes the keyboard when the page is shown (none: Qt's choice).
  virtual QWidget* FirstFocus() { return nullptr; }

  // What closing the page through the window system does: what its leave button (RETURN
  // or CLOSE) does, checks included, or else just closing. A page that refuses to close
  // stays open.
  virtual void WindowClose();

  // Whether the page has been closed (by its own button or by the window manager).
  bool Closed() const { return closed_; }
  void done(int r) override;
  // Closes the page whether or not it is shown (a hidden dialog ignores close()).
  void ClosePage() { done(QDialog::Accepted); }

  static QFont TitleFont();  // bold, 20 pixels at 96 dpi, fixed pitch
  static QFont TextFont();   // 18 pixels at 96 dpi, fixed pitch

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A page laid out by the kit opens at the size its layout asks for (920 by 680 at the
  // least), within the screen's free area; beyond that its body scrolls.
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void TakeKeyboard();

  // The title of a page laid out with layouts, centred at the top.
  QLabel* AddTitle(const QString& text);
  // The page's column, between the title and the row of buttons: what is added to it
  // stacks downwards. The first call lays the page out with layouts.
  QVBoxLayout* Body();
  // A block of fixed lines of text, added to the layout given (by default the body).
  QLabel* AddText(const QStringList& lines, QBoxLayout* into = nullptr);
  // A form (label: control rows), a grid and a row, each added to the body.
  QFormLayout* AddForm();
  QGridLayout* AddGrid();
  QHBoxLayout* AddRow();
  // A group box with a column inside, added to the layout given (by default the body).
  QVBoxLayout* AddGroup(const QString& title, QGroupBox** box = nullptr,
                        QBoxLayout* into = nullptr);
  // A label and a control as one row of a form; the label takes the control's accelerator.
  template <class W>
  W* AddField(QFormLayout* form, const QString& label, W* control) {
    AddFormRow(form, label, control);
    return control;
  }
  // The leave button (RETURN or CLOSE): at the left of the foot, and what closing the
  // window does. Buttons added with AddButton go to the right of the foot, in order.
  template <class H>
  QPushButton* AddLeaveButton(const QString& caption, H handler) {
    QPushButton* button = NewFootButton(caption, true);
    leave_ = Guarded(handler);
    On(button, &QPushButton::clicked, std::move(handler));
    return button;
  }
  template <class H>
  QPushButton* AddButton(const QString& caption, H handler) {
    QPushButton* button = NewFootButton(caption, false);
    On(button, &QPushButton::clicked, std::move(handler));
    return button;
  }
  // Connects a signal to a handler of this page at the boundary of a step (see Guarded).
  template <class S, class Signal, class H>
  void On(S* sender, Signal signal, H handler) {
    connect(sender, signal, this, Guarded(std::move(handler)));
  }
  // The order the Tab key visits the controls in.
  void FocusOrder(std::initializer_list<QWidget*> controls);
  // True at the first activation of the page only. What a visit starts from is set then:
  // later activations (when a figure or a page opened from this one closes) keep what the
  // user typed and chose.
  bool FirstActivation() { return !std::exchange(activated_, true); }
  // A list of numbered lines, as tall as its lines, added to the layout given (by default
  // the body). Its itemChosen reports the line a click or a typed key performs.
  MenuList* AddList(const QStringList& lines, QBoxLayout* into = nullptr);
  // Connects a button to a handler of this page that runs when the button becomes checked
  // (not when it is unchecked).
  template <class P>
  void OnChecked(QAbstractButton* button, void (P::*handler)()) {
    OnChecked(button, [this, handler] { (static_cast<P*>(this)->*handler)(); });
  }
  template <class F>
  void OnChecked(QAbstractButton* button, F handler) {
    On(button, &QAbstractButton::toggled, [handler = std::move(handler)](bool on) {
      if (on) handler();
    });
  }

  // A form as AddForm makes it, added to the layout given with the stretch given.
  QFormLayout* AddForm(QBoxLayout* into, int stretch = 0);
  // The label of a row of a form, to change its text or watch its clicks.
  static QLabel* LabelOf(QFormLayout* form, QWidget* control);
  // A block of fixed lines in bold, in the size of the body text (a heading within a page).
  QLabel* AddBoldText(const QStringList& lines, QBoxLayout* into = nullptr);

  // A handler run at the boundary of a step: a programming error inside it is reported and
  // the page stays, with the Workbench as the step left it. Connect handlers through it:
  //   connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFmainpage::BtnRETURNClick));
  template <class P>
  auto Guarded(void (P::*handler)()) {
    return [this, handler] { RunStep([&] { (static_cast<P*>(this)->*handler)(); }); };
  }
  template <class F>
  auto Guarded(F handler) {
    return [this, handler = std::move(handler)](auto&&... args) {
      RunStep([&] { handler(args...); });
    };
  }
  // Runs one step of the user (a click, a key, a press of a button) at the boundary of
  // GuardStep. What the step sets off in turn (a box's change signal, a nested handler)
  // belongs to the same step.
  template <class F>
  void RunStep(F&& step) {
    const StepScope scope(*this);
    GuardStep(host_, step);
  }

  // One box for each refusal: within one step the page says its first refusal only. A check
  // that fails after an earlier one did, or a summary after the specific sentence, says
  // nothing more. Outside a step (an activation) every refusal is said.
  // Whether a refusal now is the step's first, to be said (through whatever box it takes).
  bool FirstRefusal();
  // Says the refusal in a plain box when it is the step's first.
  void SayRefusal(std::string_view text);
  // Consumes a Status as Proceed does, through the rule above: true when the step may go on.
  bool Passes(const Status& status);

  Host& host_;
  Navigator& nav_;

 private:
  class BodyArea;
  // The room the screen leaves a page (its window frame aside), and the size the page wants
  // within it.
  QSize Room() const;
  QSize Wanted() const;
  void Grow();
  void KeepOnScreen();
  struct StepScope {
    explicit StepScope(PageFrame& page) : page_(page) {
      if (page_.stepDepth_++ == 0) page_.refusalSaid_ = false;
    }
    ~StepScope() { --page_.stepDepth_; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;
    PageFrame& page_;
  };
  void AddFormRow(QFormLayout* form, const QString& label, QWidget* control);
  QPushButton* NewFootButton(const QString& caption, bool leave);
  void LayOut();

  bool closed_ = false;
  bool activated_ = false;
  int stepDepth_ = 0;         // steps under way (a step's signals run steps within it)
  bool refusalSaid_ = false;  // whether the step under way has said a refusal
  QVBoxLayout* column_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  BodyArea* bodyArea_ = nullptr;
  QHBoxLayout* foot_ = nullptr;
  QLabel* title_ = nullptr;
  std::function<void()> leave_;
};

// A page that works on the Workbench.
class Page : public PageFrame {
  Q_OBJECT
 public:
  Page(Workbench& wb, Navigator& nav, const QString& caption, QWidget* parent = nullptr);

 protected:
  Workbench& wb_;
};

}  // namespace sa::pages
