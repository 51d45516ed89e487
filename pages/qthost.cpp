#include "pages/qthost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "core/workbench.h"
#include "pages/filedialog.h"
#include "pages/navigator.h"
#include "pages/page.h"
#include "pages/plotscreen.h"

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Message texts break lines with a carriage return; Qt wants a line feed.
QString Shown(std::string_view text) {
  QString s = Q(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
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

void QtHost::ShowPlot(const Workbench& wb) {
  if (nav_.Ending()) return;
  // The figure is drawn from a plan and never changes the Workbench; only a PostScript
  // file written on CLOSE advances the figure number.
  TFplotScreen page(const_cast<Workbench&>(wb), nav_, nav_.Top());
  nav_.Open(page);
}

void QtHost::ReportError(std::string_view text) {
  if (nav_.Ending()) return;
  QMessageBox::critical(nav_.Top(), AppName, Shown(text));
  GiveBackKeyboard(nav_);
}

QString QtHost::DialogFilter(std::string_view filter) {
  const QString f = Q(filter);
  const qsizetype bar = f.indexOf('|');
  if (f.isEmpty() || bar < 0) return QString();
  return f.left(bar) + " (" + f.mid(bar + 1).replace(';', ' ') + ")";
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
  const QString name = FileDialog(nav_.Top(), StartFolder(), DialogFilter(filter), true).Choose();
  if (name.isEmpty()) return std::nullopt;
  Remember(name);
  return QFile::encodeName(name).toStdString();
}
