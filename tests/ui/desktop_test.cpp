// The window on a real X server under a window manager, for what only a window manager
// does: minimising, and the attention a window asks for. tests/desktop/run.sh runs these
// under Xvfb and openbox; on any other platform they are skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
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

TEST(UnderAWindowManager, TenSecondsMinimisedCostNoTimeAndThePauseCommandRunsItAgain) {
  if (!OnX()) GTEST_SKIP() << "needs an X server with a window manager (tests/desktop/run.sh)";
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  ASSERT_TRUE(f.Timer1()->isActive());
  const int progress = f.Gauge1()->Progress();

  // As the player does it: through the window manager.
  Tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), WindowId(*f.form)});
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.form->isMinimized(); }, 5000)) << "the manager minimised it";
  QTest::qWait(10000);
  EXPECT_EQ(f.Gauge1()->Progress(), progress) << "ten seconds minimised cost time";
  EXPECT_TRUE(f.Item("N16")->isChecked());
  EXPECT_FALSE(f.Timer1()->isActive());

  Tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), WindowId(*f.form)});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.form->isMinimized() && f.form->isActiveWindow(); }, 5000));
  EXPECT_TRUE(f.Item("N16")->isChecked()) << "back in sight, still paused";
  EXPECT_FALSE(f.Imagepause()->isHidden());

  QTest::keyClick(f.form.get(), Qt::Key_F9);
  EXPECT_TRUE(f.Imagepause()->isHidden());
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.Gauge1()->Progress() == progress - 1; }, 4000))
      << "the time runs again";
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
