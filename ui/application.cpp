#include "ui/application.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QByteArray>
#include <QMessageBox>
#include <QString>

#include "ui/box_caption.h"
#include "ui/main_form.h"

namespace tessolin::ui {

namespace {

// What Qt says while the application object is being made, held back until it is known
// whether a display opened: without one, its own lines would only bury ours.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

QtMessageHandler startupPrevious = nullptr;
std::vector<HeldMessage> startupHeld;

void NoDisplayExit() {
  const QByteArray display = qgetenv("DISPLAY");
  const QString line =
      display.isEmpty()
          ? QStringLiteral("%1：无法打开显示（未设置 DISPLAY）。\n").arg(kAppTitle)
          : QStringLiteral("%1：无法打开显示“%2”。\n").arg(kAppTitle, QString::fromLocal8Bit(display));
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // Nothing of the half-made application may run on the way out.
  std::_Exit(1);
}

void ReleaseHeld() {
  qInstallMessageHandler(startupPrevious);
  for (const HeldMessage& m : startupHeld) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
    qt_message_output(m.type, context, m.text);
  }
  startupHeld.clear();
}

// Whether Qt ends the program once this message is told: a fatal one always, a warning or
// a critical one when it has been asked to.
bool EndsTheProgram(QtMsgType type) {
  if (type == QtFatalMsg) return true;
  if (type == QtCriticalMsg && !qEnvironmentVariableIsEmpty("QT_FATAL_CRITICALS")) return true;
  return (type == QtWarningMsg || type == QtCriticalMsg) && !qEnvironmentVariableIsEmpty("QT_FATAL_WARNINGS");
}

void HoldingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) NoDisplayExit();
  if (EndsTheProgram(type)) {
    // Some other end: let it be told as Qt tells it, with what led up to it.
    ReleaseHeld();
    qt_message_output(type, context, text);
    return;
  }
  startupHeld.push_back({type, QByteArray(context.category), text});
}

// Runs before the application object is made, ReleaseHeld once it is.
int& HoldStartupMessages(int& argc) {
  startupPrevious = qInstallMessageHandler(HoldingHandler);
  return argc;
}

}  // namespace

TessolinApplication::TessolinApplication(int& argc, char** argv)
    : QApplication(HoldStartupMessages(argc), argv) {
  ReleaseHeld();
  // Only the name: a display name would be appended to the caption of every other window.
  setApplicationName(kAppTitle);
  // The window's Wayland app id and the desktop entry's name, so the two are seen as one.
  setDesktopFileName(QStringLiteral(TESSOLIN_APP_ID));
}

bool TessolinApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorReport(activeWindow(), error);
    return true;
  }
}

void ShowErrorReport(QWidget* parent, const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, kAppTitle, QString::fromUtf8(error.what()) + u'.',
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  KeepCaptionWhole(box);
  box.exec();
}

}  // namespace tessolin::ui
