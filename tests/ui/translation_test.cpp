#include "ui/translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>

#include "core/shift.h"
#include "core/text.h"
#include "form_fixture.h"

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
