// The built program itself, started where no display can be opened.
#include <gtest/gtest.h>

#include <vector>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace tessolin::ui {

namespace {

// The line names what was asked for and why it could not be had, in Qt's words too.
TEST(NoDisplay, TheProgramSaysSoInOneLineAndEndsWithStatusOne) {
  struct Case {
    const char* what;
    const char* platform;            // nullptr: the default one
    const char* display;             // nullptr: unset
    const char* waylandDisplay;      // nullptr: unset
    std::vector<const char*> named;  // what the line names
  };
  const Case cases[] = {
      {"an X display nobody serves",
       nullptr,
       ":1999",
       nullptr,
       {"X 显示“:1999”", "could not connect to display :1999"}},
      {"no DISPLAY at all", nullptr, nullptr, nullptr, {"未设置 DISPLAY", "could not connect to display"}},
      {"a platform that does not exist",
       "no-such-platform",
       ":1999",
       nullptr,
       {"找不到平台插件“no-such-platform”", "Could not find the Qt platform plugin"}},
      {"Wayland asked for with no compositor",
       "wayland",
       nullptr,
       "tessolin-nobody",
       {"Wayland 显示“tessolin-nobody”", "没有 Wayland 混成器", "Failed to create wl_display"}},
      {"Wayland asked for, its display unset",
       "wayland",
       ":1999",
       nullptr,
       {"未设置 WAYLAND_DISPLAY", "Wayland 显示“wayland-0”"}},
      {"a Wayland display nobody serves, then X",
       nullptr,
       nullptr,
       "tessolin-nobody",
       {"Wayland 显示“tessolin-nobody”", "；未设置 DISPLAY"}},
  };
  // Without a runtime folder the Wayland library says so itself, past Qt.
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "LANGUAGE",
                             "LC_ALL", "LC_MESSAGES"})
      env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (c.platform != nullptr) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
    if (c.display != nullptr) env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
    if (c.waylandDisplay != nullptr)
      env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.waylandDisplay));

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
    for (const char* named : c.named)
      EXPECT_TRUE(err.contains(QString::fromUtf8(named))) << named << " in " << err.toStdString();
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
