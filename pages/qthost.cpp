#include "pages/qthost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "core/workbench.h"
#include "pages/filedialog.h"
#include "pages/navigator.h"
#include "pages/page.h"
#include "pages/plotscreen.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The longest run of characters without a blank that a box shows whole. A box breaks its
// lines only at blanks, so a longer run (a value of hundreds of digits, say) would make it
// wider than the screen: such a run keeps its head and its tail, joined by an ellipsis.
constexpr qsizetype LongestRun = 60;
constexpr qsizetype KeptEnd = 24;

QString ShortenedRuns(const QString& text) {
  QString out;
  out.reserve(text.size());
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && !text.at(end).isSpace()) ++end;
    const qsizetype length = end - start;
    if (length > LongestRun)
      out += text.mid(start, KeptEnd) + QChar(0x2026) + text.mid(end - KeptEnd, KeptEnd);
    else
      out += text.mid(start, length);
    while (end < text.size() && text.at(end).isSpace()) out += text.at(end++);
    start = end;
  }
  return out;
}

// Message texts break lines with a carriage return; Qt wants a line feed.
QString Shown(std::string_view text) {
  QString s = Q(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return ShortenedRuns(s);
}

const QString AppName = QStringLiteral("kestran");

// Once a box over the page on top has closed, the page takes the keyboard again: without a
// window manager nothing else would give it back, and its accelerators would not answer.
void GiveBackKeyboard(const Navigator& nav) {
  if (QWidget* top = nav.Top(); top && top->isVisible()) top->activateWindow();
}

}  // namespace

void QtHost::Message(std::string_view text) {
  if (nav_.Ending()) return;
  QMessageBox box(QMessageBox::NoIcon, AppName, Shown(text), QMessageBox::Ok, nav_.Top());
  box.exec();
  GiveBackKeyboard(nav_);
}

void QtHost::Information(std::string_view text) {
  if (nav_.Ending()) return;
  QMessageBox::information(nav_.Top(), AppName, Shown(text));
  GiveBackKeyboard(nav_);
}

bool QtHost::Confirm(std::string_view text) {
  if (nav_.Ending()) return false;
  const bool yes = QMessageBox::question(nav_.Top(), AppName, Shown(text),
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  GiveBackKeyboard(nav_);
  return yes;
}

bool QtHost::Warn(std::string_view text) {
  if (nav_.Ending()) return false;
  const bool yes = QMessageBox::warning(nav_.Top(), AppName, Shown(text),
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  GiveBackKeyboard(nav_);
  return yes;
}

std::optional<FigureFileRequest> QtHost::ShowPlot(const Workbench& wb) {
  if (nav_.Ending()) return std::nullopt;
  // A fresh page for each figure, at the zoom the user chose on an earlier one.
  TFplotScreen page(wb, nav_, nav_.Top(), &plotZoom_);
  nav_.Open(page);
  if (nav_.Ending()) return std::nullopt;
  return page.Request();
}

void QtHost::ReportError(std::string_view text) {
  if (nav_.Ending()) return;
  QMessageBox::critical(nav_.Top(), AppName, Shown(text));
  GiveBackKeyboard(nav_);
}

QString QtHost::DialogFilter(std::string_view filter) {
  const QStringList parts = Q(filter).split('|');
  if (filter.empty() || parts.size() < 2) return QString();
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return filters.join(";;");
}

QString QtHost::StartFolder() const {
  return lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_;
}

void QtHost::Remember(const QString& fileName) { lastFolder_ = QFileInfo(fileName).absolutePath(); }

std::optional<std::string> QtHost::OpenFileName(std::string_view filter) {
  if (nav_.Ending()) return std::nullopt;
  const QString name = FileDialog(nav_.Top(), StartFolder(), DialogFilter(filter), false).Choose();
  if (name.isEmpty()) return std::nullopt;
  Remember(name);
  return QFile::encodeName(name).toStdString();
}

std::optional<std::string> QtHost::SaveFileName(std::string_view filter) {
  if (nav_.Ending()) return std::nullopt;
  FileDialog dialog(nav_.Top(), StartFolder(), DialogFilter(filter), true);
  // A name typed without an ending takes that of the kind of file chosen, before the dialog
  // asks about replacing a file of that name.
  const auto suffixOf = [](const QString& chosen) {
    const qsizetype open = chosen.indexOf("(*."), close = chosen.indexOf(')', open);
    if (open < 0 || close <= open) return QString();
    const QString suffix = chosen.mid(open + 3, close - open - 3);
    return suffix.contains(' ') || suffix.contains('*') ? QString() : suffix;
  };
  dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, suffixOf](const QString& chosen) {
                     dialog.setDefaultSuffix(suffixOf(chosen));
                   });
  const QString name = dialog.Choose();
  if (name.isEmpty()) return std::nullopt;
  Remember(name);
  return QFile::encodeName(name).toStdString();
}

std::optional<std::size_t> QtHost::Choose(std::string_view question,
                                          const std::vector<std::string>& options) {
  if (nav_.Ending() || options.empty()) return std::nullopt;
  QInputDialog dialog(nav_.Top());
  dialog.setWindowTitle(AppName);
  dialog.setLabelText(Shown(question));
  dialog.setOption(QInputDialog::UseListViewForComboBoxItems, true);
  QStringList items;
  for (const std::string& option : options) items << Q(option);
  dialog.setComboBoxItems(items);
  dialog.setTextValue(items.front());
  dialog.resize(760, 420);
  const bool ok = dialog.exec() == QDialog::Accepted;
  GiveBackKeyboard(nav_);
  if (!ok) return std::nullopt;
  const qsizetype at = items.indexOf(dialog.textValue());
  if (at < 0) return std::nullopt;
  return static_cast<std::size_t>(at);
}

}  // namespace sa::pages
