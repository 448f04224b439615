#include "ui/tile_images.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <QImage>

#include "ui_test_utils.h"

namespace tessolin::ui {

namespace {

TEST(TileImages, EveryCardIs40By50) {
  const TileImages& tiles = LoadTileImages();
  for (int code = 0; code < kTileImageCount; ++code) {
    EXPECT_EQ(tiles[code].size(), QSize(40, 50)) << code;
    EXPECT_EQ(tiles[code].format(), QImage::Format_RGB32) << code;
  }
}

TEST(TileImages, CodeZeroIsSolidBlack) {
  const QImage& card = LoadTileImages()[0];
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(card.pixel(x, y), kBlack) << x << "," << y;
}

TEST(TileImages, LetterCardsAreWhiteWithABlackBorderAndUseOnlyBlackWhiteAndTheTwoGreys) {
  const TileImages& tiles = LoadTileImages();
  for (int code = 1; code <= core::kLetterCount; ++code) {
    SCOPED_TRACE(code);
    const QImage& card = tiles[code];
    std::set<QRgb> used;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 40; ++x) {
        const QRgb p = card.pixel(x, y);
        if (x == 0 || y == 0 || x == 39 || y == 49) {
          ASSERT_EQ(p, kBlack) << "border " << x << "," << y;
        }
        ASSERT_TRUE(p == kBlack || p == kWhite || p == kGrey || p == kSilver) << x << "," << y;
        used.insert(p);
      }
    }
    EXPECT_TRUE(used.count(kGrey) || used.count(kSilver)) << "edges are smoothed";
    // Mostly white card: the letter takes a small part of it.
    int white = 0;
    for (int y = 1; y < 49; ++y)
      for (int x = 1; x < 39; ++x) white += card.pixel(x, y) == kWhite;
    EXPECT_GT(white, 1300);
    // A clear black stroke, not just a grey smudge.
    int black = 0;
    for (int y = 1; y < 49; ++y)
      for (int x = 1; x < 39; ++x) black += card.pixel(x, y) == kBlack;
    EXPECT_GT(black, 25);
  }
}

TEST(TileImages, GlyphsKeepToTheirRowsAndColumns) {
  struct Kind {
    const char* letters;
    int topMin, topMax, bottomMin, bottomMax;
  };
  // x-height letters span about rows 17..37, ascenders reach up to about row 9, descenders
  // down to about row 44. i and j carry a dot above the x-height; t is shorter than the rest.
  const Kind kinds[] = {
      {"acemnorsuvwxz", 15, 19, 36, 38}, {"bdfhkl", 7, 11, 36, 38}, {"it", 8, 15, 36, 38},
      {"gpqy", 15, 19, 42, 46},          {"j", 8, 15, 42, 46},
  };
  const TileImages& tiles = LoadTileImages();
  int covered = 0;
  for (const Kind& kind : kinds) {
    for (const char* l = kind.letters; *l != 0; ++l, ++covered) {
      SCOPED_TRACE(std::string(1, *l));
      const QRect ink = CardInk(tiles[*l - 'a' + 1]);
      EXPECT_GE(ink.top(), kind.topMin);
      EXPECT_LE(ink.top(), kind.topMax);
      EXPECT_GE(ink.bottom(), kind.bottomMin);
      EXPECT_LE(ink.bottom(), kind.bottomMax);
      EXPECT_GE(ink.left(), 7);
      EXPECT_LE(ink.right(), 34);
      // Roughly in the middle of the card.
      EXPECT_LE(std::abs((ink.left() + ink.right()) - 39), 3);
    }
  }
  EXPECT_EQ(covered, core::kLetterCount);
}

TEST(TileImages, EveryLetterLooksDifferent) {
  const TileImages& tiles = LoadTileImages();
  for (int a = 0; a < kTileImageCount; ++a)
    for (int b = a + 1; b < kTileImageCount; ++b) EXPECT_NE(tiles[a], tiles[b]) << a << " " << b;
}

TEST(PausePicture, BlackWithAYellowWordAboveTheMiddle) {
  const QImage pause = LoadPausePicture();
  ASSERT_EQ(pause.size(), QSize(640, 550));
  QRect yellow;
  for (int y = 0; y < 550; ++y) {
    for (int x = 0; x < 640; ++x) {
      const QRgb p = pause.pixel(x, y);
      // Black, yellow, and the palette's dark yellow on the smoothed edges.
      ASSERT_TRUE(p == kBlack || p == 0xFFFFFF00 || p == 0xFF808000) << x << "," << y;
      if (p != kBlack) yellow |= QRect(x, y, 1, 1);
    }
  }
  EXPECT_NEAR(yellow.left(), 208, 3);
  EXPECT_NEAR(yellow.right(), 437, 3);
  EXPECT_NEAR(yellow.top(), 212, 3);
  EXPECT_NEAR(yellow.bottom(), 276, 3);
}

TEST(ProgramIcon, HasA32By32Picture) {
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
}

}  // namespace

}  // namespace tessolin::ui
