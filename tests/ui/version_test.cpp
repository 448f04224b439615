#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>

#include "form_fixture.h"
#include "ui/command_line.h"
#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

QString ReadText(const char* path) {
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// The captures of the first match, or empty strings where there is none.
QStringList Find(const QString& text, const char* pattern) {
  const QRegularExpressionMatch m =
      QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::MultilineOption).match(text);
  QStringList parts = m.capturedTexts().mid(1);
  while (parts.size() < 2) parts << QString();
  return parts;
}

QString AboutText() {
  FormFixture f;
  if (!f.ShowActive()) return QString();
  QString text;
  const auto watch = WhenShown(QStringLiteral("MessageBox"), [&text](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box == nullptr) return;
    text = box->text();
    box->accept();
  });
  f.Item("N13")->trigger();
  return text;
}

// The version and the release day are set once in the build; each place that shows them
// is read back as a player, a manual reader or a software centre would see it.
TEST(Version, OneVersionAndDayWhereverTheyAreShown) {
  struct Shown {
    const char* where;
    QString version, date;  // a null date where the place shows none
  };
  const QString metainfo = ReadText(TESSOLIN_METAINFO);
  const QString news = ReadText(TESSOLIN_NEWS);
  const QStringList inMetainfo = Find(metainfo, R"re(<release version="([^"]*)" date="([^"]*)")re");
  const QStringList inManual =
      Find(ReadText(TESSOLIN_MANUAL_PAGE), R"re(^\.TH TESSOLIN 6 "([^"]*)" "字母Tessolin ([^"]*)")re");
  const QStringList inNews = Find(news, R"re(^(\d+\.\d+\.\d+), (\d{4}-\d\d-\d\d)$)re");
  const Shown shown[] = {
      {"--version",
       Find(ReadCommandLine({"tessolin", "--version"})->text, R"re(^字母Tessolin (\S+)\n\z)re")[0],
       QString()},
      {"the About box", Find(AboutText(), R"re(\A字母Tessolin (\S+) 版\n)re")[0], QString()},
      {"the metainfo's release", inMetainfo[0], inMetainfo[1]},
      {"the manual page", inManual[1], inManual[0]},
      {"the newest entry of NEWS", inNews[0], inNews[1]},
  };
  const Shown& first = shown[0];
  ASSERT_TRUE(QRegularExpression(QStringLiteral(R"re(\A\d+\.\d+\.\d+\z)re")).match(first.version).hasMatch())
      << "--version shows \"" << first.version.toStdString() << "\"";
  QString date;
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.where);
    EXPECT_EQ(s.version.toStdString(), first.version.toStdString());
    if (s.date.isNull()) continue;
    if (date.isNull()) date = s.date;
    EXPECT_EQ(s.date.toStdString(), date.toStdString());
    EXPECT_FALSE(s.date.isEmpty());
  }
}

// The newest entry of NEWS is the release's description in the metainfo, each language's part.
TEST(Version, NewsIsTheReleaseDescription) {
  const QString metainfo = ReadText(TESSOLIN_METAINFO);
  const QString news = ReadText(TESSOLIN_NEWS);
  const QString english = Find(news, R"re(^-+\n\n(.+)$)re")[0];
  const QString chinese = Find(news, R"re(^\[zh_CN\]\n\n(.+)$)re")[0];
  ASSERT_FALSE(english.isEmpty()) << "NEWS has no first paragraph under its newest heading";
  ASSERT_FALSE(chinese.isEmpty()) << "NEWS has no Chinese part";
  const QString release = Find(metainfo, R"re(<release [^>]*>\s*<description>([\s\S]*?)</description>)re")[0];
  EXPECT_TRUE(release.contains(QStringLiteral("<p>") + english + QStringLiteral("</p>")))
      << release.toStdString();
  EXPECT_TRUE(release.contains(QStringLiteral("<p xml:lang=\"zh_CN\">") + chinese + QStringLiteral("</p>")))
      << release.toStdString();
}

}  // namespace

}  // namespace tessolin::ui
