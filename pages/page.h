// The common frame of every kestran page: a fixed 920 by 680 modal window with a bold
// fixed-pitch title, fixed-pitch body text, 120 by 40 buttons and activation steps.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <utility>

#include "core/workbench.h"
#include "pages/navigator.h"
#include "steps/flow.h"

class QLabel;
class QPushButton;
class QGroupBox;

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

  // What closing the page through the window system does: by default what its RETURN or
  // CLOSE button does, checks included. A page that refuses to close stays open.
  virtual void WindowClose() { ClosePage(); }

  // Whether the page has been closed (by its own button or by the window manager).
  bool Closed() const { return closed_; }
  void done(int r) override;
  // Closes the page whether or not it is shown (a hidden dialog ignores close()).
  void ClosePage() { done(QDialog::Accepted); }

  static QFont TitleFont();  // bold, 20 pixels, fixed pitch
  static QFont TextFont();   // 18 pixels, fixed pitch

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void TakeKeyboard();

  // Placement helpers; coordinates are those of the 920 by 680 client area.
  QLabel* MakeTitle(const QString& text, int y = 20);
  QLabel* MakeLabel(const QString& text, int x, int y, int w = -1, int h = 28);
  QLabel* MakeText(const QStringList& lines, int x, int y);
  QPushButton* MakeButton(const QString& caption, int x, int y);

  // A handler run at the boundary of a step: a programming error inside it is reported and
  // the page stays, with the Workbench as the step left it. Connect handlers through it:
  //   connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFmainpage::BtnRETURNClick));
  template <class P>
  auto Guarded(void (P::*handler)()) {
    return [this, handler] { GuardStep(host_, [&] { (static_cast<P*>(this)->*handler)(); }); };
  }
  template <class F>
  auto Guarded(F handler) {
    return [this, handler = std::move(handler)](auto&&... args) {
      GuardStep(host_, [&] { handler(args...); });
    };
  }

  Host& host_;
  Navigator& nav_;

 private:
  bool closed_ = false;
};

// A page that works on the Workbench.
class Page : public PageFrame {
  Q_OBJECT
 public:
  Page(Workbench& wb, Navigator& nav, const QString& caption, QWidget* parent = nullptr);

 protected:
  Workbench& wb_;
};
