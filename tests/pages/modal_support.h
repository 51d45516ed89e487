// Answering modal windows as a user would: a timer, running inside the window's own modal
// loop, acts on it once it is on the screen.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Runs act on the next modal window of type W to be shown (a message box, a page), from
// inside its loop.
template <class W>
void WhenShown(std::function<void(W&)> act) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    auto* modal = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!modal || !modal->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(*modal);
  });
  poll->start();
}

// Answers every message box shown while it lives with its first button, and keeps their
// texts in order.
class BoxAnswerer {
 public:
  BoxAnswerer() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box->buttons().isEmpty()) return;
      texts.push_back(box->text());
      box->buttons().front()->click();
    });
    poll_.start();
  }
  QStringList texts;

 private:
  QTimer poll_;
};

// The windows of a real modal run (pages, message boxes, file dialogs), answered as they open,
// one action each, in order, from inside the window's own loop. A window that no action
// expects fails the test and is closed, so that no loop waits. A window is answered once: the
// plot page is modal again for a moment after its question has closed.
class ModalAnswers {
 public:
  using Action = std::function<void(QWidget*)>;
  std::deque<Action> actions;
  std::vector<std::string> seen;  // page captions and box texts, in the order they opened

  // A window already on the screen when the answers begin (the page that opens the run) is
  // never answered, even when it is the modal one for a moment between two windows.
  ModalAnswers() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) answered_.emplace_back(w);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(20);
  }

 private:
  void Tick() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    for (const QPointer<QWidget>& done : answered_)
      if (done == w) return;
    answered_.emplace_back(w);
    auto* box = qobject_cast<QMessageBox*>(w);
    seen.push_back(box ? box->text().toStdString() : w->windowTitle().toStdString());
    if (actions.empty()) {
      ADD_FAILURE() << "unexpected window: " << seen.back();
      if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
      return;
    }
    Action action = std::move(actions.front());
    actions.pop_front();
    QTimer::singleShot(0, w, [action, w] { action(w); });
  }
  QTimer timer_;
  std::vector<QPointer<QWidget>> answered_;
};
