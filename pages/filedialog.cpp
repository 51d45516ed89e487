#include "pages/filedialog.h"

#include <QHeaderView>
#include <QMimeDatabase>
#include <QScreen>
#include <QTreeView>
#include "pages/namespace.h"

namespace sa::pages {

namespace {

// Whether describing the file by its contents could block: anything in the kernel's own
// file systems, and anything that is not an ordinary file or a folder.
bool Special(const QFileInfo& info) {
  const QString path = info.absoluteFilePath();
  for (const char* root : {"/proc", "/sys", "/dev"}) {
    const QString r = QString::fromLatin1(root);
    if (path == r || path.startsWith(r + '/')) return true;
  }
  return !info.isFile() && !info.isDir();
}

}  // namespace

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(QAbstractFileIconProvider::Drive);
  if (info.isDir()) return icon(QAbstractFileIconProvider::Folder);
  return icon(QAbstractFileIconProvider::File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  if (info.isRoot()) return QStringLiteral("Drive");
  if (info.isDir()) return QStringLiteral("Folder");
  if (Special(info)) return QStringLiteral("Special file");
  // The type by the name's extension only: the file is never opened.
  const QMimeType mime =
      QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

FileDialog::FileDialog(QWidget* parent, const QString& folder, const QString& filter, bool save)
    : QFileDialog(parent, QString(), folder, filter) {
  // The provider must be in place before the dialog lists a folder.
  setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons);
  setIconProvider(&icons);
  setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  setViewMode(QFileDialog::Detail);
  // Wide enough for the name, size, type and date columns side by side, where the screen
  // has the room.
  QSize size(std::max(sizeHint().width(), 960), std::max(sizeHint().height(), 560));
  if (const QScreen* on = screen()) size = size.boundedTo(on->availableGeometry().size());
  resize(size);
  // The name takes the room the size, type and date leave; those are never cut short.
  if (auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  setDirectory(folder);
}

QString FileDialog::Choose() {
  if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return QString();
  return selectedFiles().constFirst();
}

}  // namespace sa::pages
