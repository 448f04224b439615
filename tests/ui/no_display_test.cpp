// The built program itself, started where no display can be opened.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace tessolin::ui {

namespace {

TEST(NoDisplay, TheProgramSaysSoInOneLineAndEndsWithStatusOne) {
  struct Case {
    const char* what;
    const char* platform;  // nullptr: the default one
    const char* display;   // nullptr: unset
    const char* named;     // what the line names
  };
  const Case cases[] = {
      {"an X display nobody serves", nullptr, ":1999", "“:1999”"},
      {"no DISPLAY at all", nullptr, nullptr, "DISPLAY"},
      {"a platform that does not exist", "no-such-platform", ":1999", "“:1999”"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
      env.remove(QString::fromLatin1(name));
    if (c.platform != nullptr) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
    if (c.display != nullptr) env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));

    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(TESSOLIN_EXECUTABLE), {});
    ASSERT_TRUE(game.waitForFinished(20000));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "ended, not aborted";
    EXPECT_EQ(game.exitCode(), 1);
    const QString err = QString::fromUtf8(game.readAllStandardError());
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.endsWith(u'\n')) << err.toStdString();
    EXPECT_TRUE(err.startsWith(QStringLiteral("字母Tessolin：无法打开显示"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.named))) << err.toStdString();
    EXPECT_TRUE(game.readAllStandardOutput().isEmpty());
  }
}

// Qt can be told to end the program at its first warning; one given while the program
// starts must still be seen, as the reason it ended.
TEST(NoDisplay, AWarningQtIsToldToEndOnIsShownBeforeTheEnd) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QT_FATAL_WARNINGS"), QStringLiteral("1"));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));  // Qt warns of it while it starts
  QProcess game;
  game.setProcessEnvironment(env);
  game.start(QStringLiteral(TESSOLIN_EXECUTABLE), {});
  ASSERT_TRUE(game.waitForFinished(20000));
  EXPECT_EQ(game.exitStatus(), QProcess::CrashExit);
  EXPECT_TRUE(QString::fromUtf8(game.readAllStandardError()).contains(QStringLiteral("QStandardPaths")));
}

}  // namespace

}  // namespace tessolin::ui
