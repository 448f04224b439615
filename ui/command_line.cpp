#include "ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

#include "records/ini_file.h"
#include "records/record_location.h"
#include "ui/terminal_text.h"
#include "ui/translation.h"

namespace tessolin::ui {

namespace {

const QString kProgram = QStringLiteral("tessolin");
// The installed copy keeps its records under the player's home; without one there is none.
QString NoPlace() {
  return TranslatedText("CommandLine", "无处可存：HOME 与 XDG_DATA_HOME 都不是绝对路径，记录不会保存");
}

QString HelpText() {
  return TranslatedText("CommandLine",
                        "用法：%1 [选项]\n"
                        "字母Tessolin：点击两张相同字母的牌，能用不多于 3 根直线连起来就消除这一对。\n"
                        "\n"
                        "选项：\n"
                        "  -h, --help       显示本帮助并退出\n"
                        "  -v, --version    显示版本并退出\n"
                        "      --pace=倍数  时间条慢几倍走（1 到 %3，默认 1），供用读屏软件的玩家；\n"
                        "                   慢速游戏不计纪录\n"
                        "\n"
                        "不带选项时启动游戏。\n"
                        "记录文件：%2\n")
      .arg(kProgram, RecordPlaceText(), QString::number(kSlowestPace));
}

// An unknown option as the player typed it: a single letter is read as one of several
// after one dash, so "-platform" is named whole rather than as "-p".
QString AsTyped(const QStringList& arguments, const QString& name) {
  if (name.size() != 1) return QStringLiteral("--") + name;
  for (const QString& argument : arguments.mid(1)) {
    if (argument.startsWith(QStringLiteral("--")) || !argument.startsWith(u'-')) continue;
    const QString letters = argument.section(u'=', 0, 0).mid(1);
    if (letters.contains(name)) return u'-' + letters;
  }
  return u'-' + name;
}

CommandLineReply Refusal(const QString& what) {
  return {2, TranslatedText("CommandLine", "%1：%2\n用 %1 --help 查看可用的选项。\n").arg(kProgram, what)};
}

}  // namespace

std::optional<CommandLineReply> ReadCommandLine(const QStringList& arguments, StartOptions* options) {
  if (arguments.size() <= 1) return std::nullopt;
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption pace(QStringLiteral("pace"), QString(), QStringLiteral("pace"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(pace);
  if (!parser.parse(arguments)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      const QString name = parser.unknownOptionNames().constFirst();
      return Refusal(TranslatedText("CommandLine", "未知选项“%1”。").arg(AsTyped(arguments, name)));
    }
    // Only the pace takes a value: the other faults are the pace without one and another
    // option given one.
    for (const QString& argument : arguments.mid(1))
      if (argument.startsWith(u'-') && argument.contains(u'=') &&
          !argument.startsWith(QStringLiteral("--pace=")))
        return Refusal(TranslatedText("CommandLine", "选项不带值：“%1”。").arg(argument));
    return Refusal(TranslatedText("CommandLine", "选项“--pace”要带一个倍数，如 --pace=2。"));
  }
  if (!parser.positionalArguments().isEmpty())
    return Refusal(
        TranslatedText("CommandLine", "多余的参数“%1”。").arg(parser.positionalArguments().constFirst()));
  if (parser.isSet(help)) return CommandLineReply{0, HelpText()};
  if (parser.isSet(version))
    return CommandLineReply{0, QStringLiteral("字母Tessolin " TESSOLIN_VERSION "\n")};
  StartOptions chosen;
  if (parser.isSet(pace)) {
    bool number = false;
    const QString given = parser.value(pace);
    chosen.pace = given.toInt(&number);
    if (!number || chosen.pace < 1 || chosen.pace > kSlowestPace)
      return Refusal(TranslatedText("CommandLine", "倍数“%1”不在 1 到 %2 之间。")
                         .arg(given, QString::number(kSlowestPace)));
  }
  if (options != nullptr) *options = chosen;
  return std::nullopt;
}

QString RecordPlaceText() {
  const std::optional<std::string> path = records::RecordFilePath();
  return path ? QString::fromStdString(records::IniFile(*path).ShownName()) : NoPlace();
}

void TellWhenRecordsHaveNoPlace() {
  if (records::RecordFilePath()) return;
  PrintToTerminal(TranslatedText("CommandLine", "%1：记录文件%2。\n").arg(kProgram, NoPlace()), stderr);
}

std::optional<int> HandleCommandLine(int argc, char** argv, StartOptions& options) {
  if (argc <= 1) return std::nullopt;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << FromTerminal(argv[i]);
  const std::optional<CommandLineReply> reply = ReadCommandLine(arguments, &options);
  if (!reply) return std::nullopt;
  PrintToTerminal(reply->text, reply->exitCode == 0 ? stdout : stderr);
  return reply->exitCode;
}

}  // namespace tessolin::ui
