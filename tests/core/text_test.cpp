#include "core/text.h"

#include <string>

#include <gtest/gtest.h>

namespace tessolin::core {
namespace {

TEST(FillTextTest, PlacesTheArgumentsByNumber) {
  const struct Case {
    const char* what;
    const char* text;
    const char* filled;
  } cases[] = {
      {"in order", "第%1关：%2", "第9关：左右集中"},
      {"reordered", "%2，第%1关", "左右集中，第9关"},
      {"twice", "%1%1", "99"},
      {"no such argument", "%3%", "%3%"},
      {"a lone per cent sign", "剩余时间 %1%", "剩余时间 9%"},
      {"not a number", "%a%", "%a%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillText(c.text, {"9", "左右集中"}), c.filled) << c.what;
}

TEST(TextTest, AsWrittenUntilATranslatorIsGivenAndAgainAfterItIsTaken) {
  EXPECT_EQ(Text("GameFlow", "时间到了！"), "时间到了！");
  SetTextTranslator(
      [](const char* context, const char* source) { return std::string(context) + "|" + source; });
  EXPECT_EQ(Text("GameFlow", "时间到了！"), "GameFlow|时间到了！");
  SetTextTranslator(nullptr);
  EXPECT_EQ(Text("GameFlow", "时间到了！"), "时间到了！");
}

}  // namespace
}  // namespace tessolin::core
