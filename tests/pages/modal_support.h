// Answering modal windows as a user would: a timer, running inside the window's own modal
// loop, acts on it once it is on the screen.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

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
