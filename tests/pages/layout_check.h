// Looking at a page laid out with a larger font: it grows, and no text or box of it is cut.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <string>

#include "page_support.h"

// Shows page with its text font 1.5 times as large, saves its picture as name, and fails
// for every visible control that lies outside the page or is smaller than its text needs.
inline void ExpectNothingClippedAtLargerFont(QWidget& page, const std::string& name) {
  QFont larger = page.font();
  if (larger.pixelSize() > 0)
    larger.setPixelSize(larger.pixelSize() * 3 / 2);
  else
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
  page.setFont(larger);
  page.show();
  // At its usual size, which the layout makes larger when it needs more.
  page.resize(920, 680);
  QApplication::processEvents();
  SaveShot(page, name);
  const QRect inside = page.rect();
  for (QWidget* w : page.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&page) || w->isWindow()) continue;
    const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                         qobject_cast<QLineEdit*>(w) || qobject_cast<QGroupBox*>(w) ||
                         qobject_cast<QListWidget*>(w);
    if (!control) continue;
    const QString what = w->metaObject()->className() + QString(" ") + w->objectName() +
                         " " + w->property("text").toString();
    const QRect at(w->mapTo(&page, QPoint(0, 0)), w->size());
    EXPECT_TRUE(inside.contains(at)) << name << ": " << what.toStdString() << " lies outside";
    const QSize needed = w->minimumSizeHint();
    EXPECT_GE(w->height(), needed.height()) << name << ": " << what.toStdString();
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
      EXPECT_GE(w->width(), needed.width()) << name << ": " << what.toStdString();
    }
  }
}
