#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStringList>

#include <optional>

#include "records/record_location.h"
#include "support/record_files.h"
#include "ui/command_line.h"
#include "ui/terminal_text.h"

namespace tessolin::ui {

namespace {

struct LineCase {
  QStringList arguments;  // after the program's name
  int exitCode;
  QStringList shown;  // parts of the text printed
};

void ExpectReply(const LineCase& c) {
  const std::string line = c.arguments.join(' ').toStdString();
  const auto reply = ReadCommandLine(QStringList{"tessolin"} + c.arguments);
  ASSERT_TRUE(reply.has_value()) << line;
  EXPECT_EQ(reply->exitCode, c.exitCode) << line;
  for (const QString& part : c.shown)
    EXPECT_TRUE(reply->text.contains(part)) << reply->text.toStdString() << "\nlacks " << part.toStdString();
  EXPECT_TRUE(reply->text.endsWith('\n')) << line;
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutTheGame) {
  const QString recordFile = QString::fromStdString(records::RecordFilePath().value_or("no place"));
  const LineCase cases[] = {
      {{"--help"}, 0, {"用法：tessolin [选项]", "-h, --help", "-v, --version", "记录文件：" + recordFile}},
      {{"-h"}, 0, {"用法：tessolin [选项]"}},
      {{"--version"}, 0, {"字母Tessolin " TESSOLIN_VERSION "\n"}},
      {{"-v"}, 0, {"字母Tessolin " TESSOLIN_VERSION "\n"}},
      {{"--version", "--help"}, 0, {"用法："}},
  };
  for (const LineCase& c : cases) ExpectReply(c);
  EXPECT_EQ(ReadCommandLine({"tessolin", "--version"})->text, "字母Tessolin " TESSOLIN_VERSION "\n")
      << "one line only";
}

TEST(CommandLine, AnythingElseIsRefusedWithStatusTwo) {
  const LineCase cases[] = {
      {{"--nope"}, 2, {"tessolin：未知选项“--nope”。", "tessolin --help"}},
      {{"-x"}, 2, {"未知选项“-x”。"}},
      {{"--help", "--nope"}, 2, {"未知选项“--nope”。"}},
      {{"--help=all"}, 2, {"选项不带值：“--help=all”。"}},
      {{"score.ini"}, 2, {"多余的参数“score.ini”。"}},
      {{"-platform", "offscreen"}, 2, {"未知选项“-platform”。"}},
      {{"-hx"}, 2, {"未知选项“-hx”。"}},
  };
  for (const LineCase& c : cases) ExpectReply(c);
}

// Under a locale of another encoding, as zh_CN.GB18030, what the game prints and the
// arguments it reads are in that encoding, as every other program's there.
TEST(CommandLine, TheTerminalsTextIsInTheLocalesEncoding) {
  const QString locales = QStringLiteral(TESSOLIN_TEST_LOCALES);
  if (!QFileInfo(locales + QStringLiteral("/zh_CN.GB18030")).isDir())
    GTEST_SKIP() << "the build could make no GB18030 locale in " << locales.toStdString();
  const QByteArray savedPath = qgetenv("LOCPATH"), savedAll = qgetenv("LC_ALL");
  qputenv("LOCPATH", locales.toLocal8Bit());
  qputenv("LC_ALL", "zh_CN.GB18030");
  const QString text = QStringLiteral("tessolin：未知选项“-platform”。\n");
  const std::string bytes = ToTerminal(text);
  const QString back = FromTerminal(records::Gbk("多余的参数").constData());
  qputenv("LC_ALL", "C.UTF-8");
  const std::string utf8 = ToTerminal(text);
  savedPath.isNull() ? qunsetenv("LOCPATH") : qputenv("LOCPATH", savedPath);
  savedAll.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", savedAll);

  EXPECT_EQ(records::Shown(QByteArray::fromStdString(bytes)),
            records::Shown(records::Gbk(text.toStdString())));
  EXPECT_EQ(back, QStringLiteral("多余的参数"));
  EXPECT_EQ(utf8, text.toStdString()) << "a UTF-8 locale gets UTF-8";
}

TEST(CommandLine, NoOptionStartsTheGame) {
  EXPECT_FALSE(ReadCommandLine({"tessolin"}).has_value());
  EXPECT_FALSE(ReadCommandLine({}).has_value());
}

TEST(CommandLine, ThePaceIsAWholeFactorUpToTheSlowest) {
  const struct {
    QStringList arguments;
    int pace;
  } starts[] = {
      {{}, 1},
      {{"--pace=1"}, 1},
      {{"--pace=2"}, 2},
      {{"--pace", "4"}, 4},
  };
  for (const auto& c : starts) {
    StartOptions options;
    options.pace = 99;
    EXPECT_FALSE(ReadCommandLine(QStringList{"tessolin"} + c.arguments, &options).has_value());
    EXPECT_EQ(options.pace, c.arguments.isEmpty() ? 99 : c.pace) << c.arguments.join(' ').toStdString();
  }
  const LineCase refused[] = {
      {{"--pace=0"}, 2, {"倍数“0”不在 1 到 4 之间。"}},
      {{"--pace=5"}, 2, {"倍数“5”不在 1 到 4 之间。"}},
      {{"--pace=1.5"}, 2, {"倍数“1.5”不在 1 到 4 之间。"}},
      {{"--pace"}, 2, {"选项“--pace”要带一个倍数"}},
      {{"--version=2", "--pace=2"}, 2, {"选项不带值：“--version=2”。"}},
  };
  for (const LineCase& c : refused) ExpectReply(c);
  EXPECT_TRUE(ReadCommandLine({"tessolin", "--help"})->text.contains("--pace=倍数"));
}

}  // namespace

}  // namespace tessolin::ui
