// kestran's file dialogs: Qt's own dialog, the same on every desktop, opened wide enough to
// show its columns, and never reading a file only to describe it, so that a special file
// (under /proc, /sys or /dev, or a pipe) cannot hold the dialog, typed, browsed or remembered.
#pragma once

#include <QFileDialog>
#include <QFileIconProvider>
#include "pages/namespace.h"

namespace sa::pages {

// Icons and type names from what a file is (folder, file, drive) and from its name alone.
// Qt's own provider reads a file's first bytes to find its type, and a read of /proc/kmsg or
// of a pipe waits for good.
class NameOnlyIconProvider : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

namespace detail {
// Holds the provider so that it outlives the dialog's model and the thread that uses it.
struct IconHolder {
  NameOnlyIconProvider icons;
};
}  // namespace detail

class FileDialog : private detail::IconHolder, public QFileDialog {
 public:
  // An open dialog, or a save dialog that asks before replacing, at folder with filter
  // ("Text files (*.txt)", or empty for all files).
  FileDialog(QWidget* parent, const QString& folder, const QString& filter, bool save);
  // Shows the dialog and waits; the chosen file, or an empty text when cancelled.
  QString Choose();
};

}  // namespace sa::pages
