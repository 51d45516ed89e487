// Whether a page gives its controls the room they ask for when its font grows, as it does
// for a user who reads a larger font.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <string>

#include "page_support.h"

// Shows the page with a font half as large again, expects every label, box, button and list
// to lie inside the page with at least the size it asks for, and saves a picture of it.
inline void ExpectRoomAtALargerFont(QWidget& page, const std::string& shot) {
  QFont font = page.font();
  if (font.pixelSize() > 0)
    font.setPixelSize(font.pixelSize() * 3 / 2);
  else
    font.setPointSizeF(font.pointSizeF() * 1.5);
  page.setFont(font);
  // Opened again at the larger font, the page takes the size its layout asks for (the usual
  // 920 by 680 at the least), which the test's screen has room for.
  page.hide();
  page.show();
  if (page.layout()) page.layout()->activate();
  QCoreApplication::processEvents();
  const QRect inside = page.rect();
  for (QWidget* w : page.findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(&page)) continue;
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) &&
        !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QListWidget*>(w) &&
        !qobject_cast<QGroupBox*>(w))
      continue;
    const std::string name = w->metaObject()->className() + std::string(" ") +
                             w->property("text").toString().toStdString();
    if (auto* list = qobject_cast<QListWidget*>(w)) {
      // Every line of a list is in view.
      const QRect last = list->visualItemRect(list->item(list->count() - 1));
      EXPECT_TRUE(list->viewport()->rect().contains(last)) << "a line of the list is hidden";
      for (int r = 0; r < list->count(); ++r)
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(r)->text()),
                  list->viewport()->width())
            << list->item(r)->text().toStdString();
    }
    const QRect at(w->mapTo(&page, QPoint(0, 0)), w->size());
    EXPECT_TRUE(inside.contains(at)) << name << " lies outside the page";
    const QSize wanted = w->minimumSizeHint();
    if (!wanted.isValid()) continue;
    EXPECT_GE(w->width(), wanted.width()) << name;
    EXPECT_GE(w->height(), wanted.height()) << name;
  }
  SaveShot(page, shot);
}
