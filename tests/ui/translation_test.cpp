#include "ui/translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QAction>
#include <QTest>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>

#include "core/shift.h"
#include "core/text.h"
#include "form_fixture.h"
#include "listener.h"
#include "ui/main_form_layout.h"

namespace tessolin::ui {
namespace {

TEST(Translation, TraditionalOnlyWhereATraditionalLanguageComesFirst) {
  const struct Case {
    const char* what;
    QStringList languages;
    bool traditional;
  } cases[] = {
      {"Taiwan", {"zh-TW"}, true},
      {"Hong Kong, which Qt does not send on to Taiwan", {"zh-HK"}, true},
      {"Macao", {"zh-MO"}, true},
      {"the script alone", {"zh-Hant"}, true},
      {"after a language the game has no file for", {"en-US", "zh-TW"}, true},
      {"after a name Qt cannot read", {"C", "zh-HK"}, true},
      {"after a Simplified reader's Chinese", {"zh-CN", "zh-TW"}, false},
      {"zh_CN:en, whose second has no file", {"zh-CN", "en"}, false},
      {"Singapore", {"zh-SG"}, false},
      {"Chinese alone", {"zh"}, false},
      {"the Simplified script alone", {"zh-Hans"}, false},
      {"C", {"C"}, false},
      {"no Chinese", {"en-US", "fr-FR"}, false},
      {"no language at all", {}, false},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<QTranslator> translation = LoadTranslation(c.languages);
    ASSERT_EQ(translation != nullptr, c.traditional) << c.what;
    if (translation) {
      EXPECT_EQ(translation->translate("GameFlow", "时间到了！"), u"時間到了！") << c.what;
    }
  }
}

// The program itself, as the locale it is started in chooses: Traditional only for the
// three Traditional regions, and otherwise byte for byte what it prints under C.
TEST(Translation, TheProgramChoosesByTheLocaleItIsStartedIn) {
  const auto help = [](const QStringList& locale) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env.remove(QString::fromLatin1(name));
    for (const QString& setting : locale) env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(TESSOLIN_EXECUTABLE), {QStringLiteral("--help")});
    EXPECT_TRUE(game.waitForFinished(20000));
    return game.readAllStandardOutput();
  };
  const QByteArray simplified = help({QStringLiteral("LANG=C")});
  ASSERT_TRUE(simplified.startsWith("用法：tessolin [选项]\n")) << simplified.toStdString();
  const struct Case {
    QStringList locale;
    bool traditional;
  } cases[] = {
      {{"LANG=zh_TW.UTF-8"}, true},
      {{"LANG=zh_HK.UTF-8"}, true},
      {{"LANG=zh_MO.UTF-8"}, true},
      {{"LANG=en_US.UTF-8", "LANGUAGE=en:zh_TW"}, true},
      {{"LANG=zh_CN.UTF-8"}, false},
      {{"LANG=zh_SG.UTF-8"}, false},
      {{"LANG=zh_TW.UTF-8", "LANGUAGE=zh_CN:en"}, false},
      {{"LANG=zh_TW.UTF-8", "LC_ALL=zh_CN.UTF-8"}, false},
      {{"LANG=en_US.UTF-8"}, false},
      {{"LANG=C.UTF-8"}, false},
  };
  for (const Case& c : cases) {
    const QByteArray said = help(c.locale);
    if (c.traditional) {
      EXPECT_TRUE(said.startsWith("用法：tessolin [選項]\n")) << c.locale.join(u' ').toStdString();
    } else {
      EXPECT_EQ(said, simplified) << c.locale.join(u' ').toStdString();
    }
  }
}

// The application and the rules read Traditional Chinese for as long as it lives.
class TraditionalReader {
 public:
  TraditionalReader() { InstallTranslation(translation_.get()); }
  ~TraditionalReader() {
    QCoreApplication::removeTranslator(translation_.get());
    core::SetTextTranslator(nullptr);
  }
  TraditionalReader(const TraditionalReader&) = delete;
  TraditionalReader& operator=(const TraditionalReader&) = delete;

 private:
  std::unique_ptr<QTranslator> translation_ = LoadTranslation({QStringLiteral("zh-TW")});
};

TEST(Translation, AGameReadsInTraditionalChinese) {
  const TraditionalReader reader;
  FormFixture f;
  f.Item("N5")->trigger();
  EXPECT_EQ(f.LevelBox()->text(), u"第1關：不變化");
  EXPECT_EQ(f.Part<QMenu>("N1")->title(), u"遊戲(&G)");
  EXPECT_EQ(f.Item("N15")->text(), u"自動消除一對");
  EXPECT_EQ(HelpText(), u"將 2 個相同圖案的對子連接起來，連接線不多於 3 根直線，就可以成功將對子消除。");
}

TEST(Translation, APlayerWhoListensHearsTraditionalChineseToo) {
  const TraditionalReader reader;
  FormFixture f;
  ASSERT_TRUE(f.ShowActive());
  Listener heard;
  QTest::keyClick(f.form.get(), Qt::Key_F5);
  QTest::keyClick(f.form.get(), Qt::Key_F2);
  QTest::keyClick(f.form.get(), Qt::Key_F9);
  QTest::keyClick(f.form.get(), Qt::Key_F5);
  const QStringList said = heard.Sentences();
  ASSERT_EQ(said.size(), 4) << said.join(u'|').toStdString();
  EXPECT_EQ(said[0], u"還沒有開始遊戲");
  EXPECT_EQ(said[1], u"第1關：不變化");
  EXPECT_EQ(said[2], u"已暫停");
  // Columns before rows, as Taiwan names them: 欄 and 列.
  EXPECT_TRUE(said[3].startsWith(u"第1關：不變化，得分 0，時間條 100%，剩餘 84 張，已暫停，游標 1欄1列 "))
      << said[3].toStdString();
}

// The hall of fame's labels and buttons have fixed places and sizes.
TEST(Translation, TheHallOfFamesTextsFitTheirPlacesInEitherScript) {
  for (const bool traditional : {false, true}) {
    const std::unique_ptr<TraditionalReader> reader =
        traditional ? std::make_unique<TraditionalReader>() : nullptr;
    FormFixture f;
    f.ShowScoreForm();
    auto* form = f.form->findChild<QDialog*>(QStringLiteral("ScoreForm"));
    ASSERT_NE(form, nullptr);
    for (const char* name : {"Button1", "Button2"}) {
      auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name));
      ASSERT_NE(button, nullptr) << name;
      EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
          << name << (traditional ? " in Traditional" : "");
    }
    // The levels' names end before the scores begin.
    for (const char* name : {"Label1", "Label2", "Label3"}) {
      auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(label, nullptr) << name;
      EXPECT_LE(label->x() + label->fontMetrics().horizontalAdvance(label->text()), 96)
          << name << (traditional ? " in Traditional" : "");
    }
    form->close();
  }
}

TEST(Translation, EveryStageCaptionFitsItsLabelInEitherScript) {
  FormFixture f;
  const QFontMetrics metrics(f.LevelBox()->font());
  for (const bool traditional : {false, true}) {
    const std::unique_ptr<TraditionalReader> reader =
        traditional ? std::make_unique<TraditionalReader>() : nullptr;
    for (int stage = 1; stage <= core::kLastStage; ++stage) {
      core::GameState state{};
      state.Stage = stage;
      std::string mode;
      core::StageModeName(state, mode);
      const QString caption = QString::fromStdString(
          core::FillText(core::Text("GameFlow", "第%1关：%2"), {std::to_string(stage), mode}));
      EXPECT_LE(metrics.horizontalAdvance(caption), f.LevelBox()->width()) << caption.toStdString();
      EXPECT_LE(metrics.height(), f.LevelBox()->height()) << caption.toStdString();
    }
  }
}

}  // namespace
}  // namespace tessolin::ui
