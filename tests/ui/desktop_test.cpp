// The window on a real X server under a window manager, for what only a window manager
// does: minimising, shading and other workspaces, requests to fill the screen, the window class, and the attention a window asks for. tests/desktop/run.sh runs these
// under Xvfb and openbox; on any other platform they are skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "form_fixture.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// What a tool of the X server prints, or the empty text when it fails.
QString Tool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(10000) || tool.exitCode() != 0) return QString();
  return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

QString WindowId(const QWidget& w) { return QString::number(w.winId()); }

// Runs a tool of the X server for its effect; false when it fails.
bool RunTool(const QStringList& command) {
  QProcess tool;
  tool.start(command.first(), command.mid(1));
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Out of the player's sight through the window manager, as the player puts it there, and
// back again.
struct Away {
  const char* what;
  QStringList leave;  // xdotool or wmctrl, with the window's id for %1
  QStringList back;
};

QStringList WithId(const QStringList& command, const QString& id) {
  QStringList filled;
  for (const QString& word : command) filled << (word == u"%1" ? id : word);
  return filled;
}

TEST(UnderAWindowManager, TenSecondsOutOfSightCostNoTimeAndThePauseCommandRunsItAgain) {
  if (!OnX()) GTEST_SKIP() << "needs an X server with a window manager (tests/desktop/run.sh)";
  const Away aways[] = {
      {"minimised", {"xdotool", "windowminimize", "%1"}, {"xdotool", "windowactivate", "%1"}},
      {"shaded", {"wmctrl", "-i", "-r", "%1", "-b", "add,shaded"}, {"wmctrl", "-i", "-r", "%1", "-b", "remove,shaded"}},
      {"left on another workspace", {"wmctrl", "-s", "1"}, {"wmctrl", "-s", "0"}},
  };
  for (const Away& away : aways) {
    SCOPED_TRACE(away.what);
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    QTest::keyClick(f.form.get(), Qt::Key_F2);
    ASSERT_TRUE(f.Timer1()->isActive());
    const int progress = f.Gauge1()->Progress();
    const QString id = WindowId(*f.form);

    ASSERT_TRUE(RunTool(WithId(away.leave, id)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Item("N16")->isChecked(); }, 5000)) << "out of sight, it did not pause";
    QTest::qWait(10000);
    EXPECT_EQ(f.Gauge1()->Progress(), progress) << "ten seconds out of sight cost time";
    EXPECT_FALSE(f.Timer1()->isActive());

    ASSERT_TRUE(RunTool(WithId(away.back, id)));
    Tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return f.form->windowHandle()->isExposed() && f.form->isActiveWindow(); }, 5000));
    QTest::qWait(200);
    EXPECT_TRUE(f.Item("N16")->isChecked()) << "back in sight, still paused";
    EXPECT_FALSE(f.Imagepause()->isHidden());
    EXPECT_EQ(f.Gauge1()->Progress(), progress);

    QTest::keyClick(f.form.get(), Qt::Key_F9);
    EXPECT_TRUE(f.Imagepause()->isHidden());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Gauge1()->Progress() == progress - 1; }, 4000))
        << "the time runs again";
  }
}

// The window's size as the X server has it.
QSize SizeOnX(const QWidget& w) {
  const QString info = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), WindowId(w)});
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(Width: (\d+)\s+Height: (\d+))")).match(info);
  return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

TEST(UnderAWindowManager, AskedToFillTheScreenOrBeMaximisedTheWindowStaysAsItIs) {
  if (!OnX()) GTEST_SKIP() << "needs an X server with a window manager (tests/desktop/run.sh)";
  const struct {
    const char* what;
    const char* states;
  } requests[] = {{"full screen", "add,fullscreen"}, {"maximised", "add,maximized_vert,maximized_horz"}};
  for (const auto& request : requests) {
    SCOPED_TRACE(request.what);
    FormFixture f;
    ASSERT_TRUE(f.ShowActive());
    const QSize size = f.form->size();
    const QSize onX = SizeOnX(*f.form);
    ASSERT_EQ(onX, size);
    ASSERT_TRUE(RunTool({QStringLiteral("wmctrl"), QStringLiteral("-i"), QStringLiteral("-r"), WindowId(*f.form),
                         QStringLiteral("-b"), QString::fromLatin1(request.states)}));
    QTest::qWait(1000);
    EXPECT_EQ(SizeOnX(*f.form), onX);
    EXPECT_EQ(f.form->size(), size);
    EXPECT_FALSE(f.form->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized));
  }
}

TEST(UnderAWindowManager, EveryWindowHasTheDesktopEntrysWindowClass) {
  if (!OnX()) GTEST_SKIP() << "needs an X server with a window manager (tests/desktop/run.sh)";
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  f.Item("N2")->trigger();
  auto* scores = f.form->findChild<QDialog*>(QStringLiteral("ScoreForm"));
  ASSERT_NE(scores, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(scores));
  for (const QWidget* w : {static_cast<const QWidget*>(f.form.get()), static_cast<const QWidget*>(scores)}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(
        Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), WindowId(*w), QStringLiteral("WM_CLASS")}).trimmed().toStdString(),
        R"(WM_CLASS(STRING) = "tessolin", "Tessolin")");
  }
}

TEST(UnderAWindowManager, ABoxOpeningWhileAnotherProgramIsInFrontAsksForThePlayer) {
  if (!OnX()) GTEST_SKIP() << "needs an X server with a window manager (tests/desktop/run.sh)";
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QProcess other;
  other.start(QStringLiteral("xmessage"),
              {QStringLiteral("-name"), QStringLiteral("tessolin-other"), QStringLiteral("another program")});
  ASSERT_TRUE(other.waitForStarted());
  const QString otherId =
      Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                       QStringLiteral("--classname"), QStringLiteral("tessolin-other")})
          .section(u'\n', 0, 0);
  ASSERT_FALSE(otherId.isEmpty());
  Tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), otherId});
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 5000))
      << "the other program is in front";

  QString state;
  const auto watch = WhenShown(QStringLiteral("MessageBox"), [&](QWidget* box) {
    QTest::qWait(200);
    state = Tool(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), WindowId(*f.form), QStringLiteral("_NET_WM_STATE")});
    qobject_cast<QDialog*>(box)->done(0);
  });
  f.form->ShowMessage("时间到了！");
  other.kill();
  other.waitForFinished();
  EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_DEMANDS_ATTENTION"))) << state.toStdString();
}

}  // namespace

}  // namespace tessolin::ui
