#include "ui/application.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QByteArray>
#include <QMessageBox>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "ui/box_caption.h"
#include "ui/window_class.h"
#include "ui/terminal_text.h"
#include "ui/translation.h"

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

// One platform Qt tried for the window, and what it said of it on the way.
struct PlatformTry {
  QString platform;
  bool found = true;  // its plugin was there, and it could not start
  QStringList reasons;
};

// Qt names each platform it gives up on in one message of its plugin loader; what it said
// before that is about that platform.
std::vector<PlatformTry> PlatformTries(const std::vector<HeldMessage>& held) {
  static const QRegularExpression given(
      QStringLiteral(R"re(^Could not (load|find) the Qt platform plugin "([^"]*)")re"));
  std::vector<PlatformTry> tries;
  QStringList reasons;
  for (const HeldMessage& m : held) {
    const QRegularExpressionMatch match = given.match(m.text);
    if (match.hasMatch()) {
      const bool found = match.captured(1) == u"load";
      // A plugin that is not there has no other reason than that.
      if (!found) reasons << m.text.simplified();
      tries.push_back({match.captured(2), found, reasons});
      reasons.clear();
      continue;
    }
    const QString reason = m.text.simplified();
    if (!reason.isEmpty()) reasons << reason;
  }
  if (!reasons.isEmpty() && !tries.empty()) tries.back().reasons << reasons;
  return tries;
}

QString Variable(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// What was asked of a platform, why it could not be had, and what Qt said of it.
QString Told(const PlatformTry& t) {
  QString told;
  if (!t.found) {
    told = TranslatedText("Application", "找不到平台插件“%1”").arg(t.platform);
    if (t.platform == u"wayland" || t.platform == u"wayland-egl")
      told += TranslatedText("Application", "，Wayland 需要安装 qt6-wayland");
  } else if (t.platform == u"xcb") {
    const QString display = Variable("DISPLAY");
    told = display.isEmpty() ? TranslatedText("Application", "未设置 DISPLAY，没有 X 显示可连")
                             : TranslatedText("Application", "X 显示“%1”无法连接").arg(display);
  } else if (t.platform.startsWith(u"wayland")) {
    const QString display = Variable("WAYLAND_DISPLAY");
    told = display.isEmpty()
               ? TranslatedText(
                     "Application",
                     "未设置 WAYLAND_DISPLAY，Wayland 显示“wayland-0”无法连接，没有 Wayland 混成器在运行")
               : TranslatedText("Application", "Wayland 显示“%1”无法连接，没有 Wayland 混成器在运行")
                     .arg(display);
  } else {
    told = TranslatedText("Application", "平台插件“%1”无法启动").arg(t.platform);
  }
  if (!t.reasons.isEmpty())
    told += TranslatedText("Application", "（Qt：%1）").arg(t.reasons.join(QStringLiteral("；")));
  return told;
}

// Says in one line which displays were asked for and why none opened, with Qt's own words.
void NoDisplayExit(const QString& fatal) {
  QStringList told;
  for (const PlatformTry& t : PlatformTries(startupHeld)) told << Told(t);
  if (told.isEmpty()) told << QStringLiteral("Qt：%1").arg(fatal.simplified());
  const QString line = TranslatedText("Application", "%1：无法打开显示：%2。\n")
                           .arg(kAppTitle, told.join(QStringLiteral("；")));
  PrintToTerminal(line, stderr);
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
  if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) NoDisplayExit(text);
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
  KeepWindowClass(*this);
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
