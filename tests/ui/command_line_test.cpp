#include <gtest/gtest.h>

#include <QStringList>

#include <optional>

#include "records/record_location.h"
#include "ui/command_line.h"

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
      {{"-platform", "offscreen"}, 2, {"未知选项"}},
  };
  for (const LineCase& c : cases) ExpectReply(c);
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
      {{}, 1}, {{"--pace=1"}, 1}, {{"--pace=2"}, 2}, {{"--pace", "4"}, 4},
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
