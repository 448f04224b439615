#include "ui/tile_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include "form_fixture.h"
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

// An icon theme of its own in a private folder, in place of the desktop's while it lives.
class IconThemeScope {
 public:
  IconThemeScope() : paths_(QIcon::themeSearchPaths()), name_(QIcon::themeName()) {}
  ~IconThemeScope() {
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setThemeName(name_);
  }
  // The program's icon installed in hicolor at these sizes, each one filled with `color`.
  bool Install(const std::vector<int>& sizes, QColor color) {
    if (!dir_.isValid() || !QDir(dir_.path()).mkpath(QStringLiteral("hicolor"))) return false;
    QString index = QStringLiteral("[Icon Theme]\nName=Hicolor\nDirectories=");
    QString sections;
    for (int side : sizes) {
      const QString folder = QStringLiteral("%1x%1/apps").arg(side);
      index += folder + u',';
      sections += QStringLiteral("\n[%1]\nSize=%2\nContext=Applications\nType=Fixed\n").arg(folder).arg(side);
      QImage picture(side, side, QImage::Format_ARGB32);
      picture.fill(color);
      if (!QDir(dir_.path()).mkpath(QStringLiteral("hicolor/") + folder) ||
          !picture.save(dir_.filePath(QStringLiteral("hicolor/%1/org.tessolin.Tessolin.png").arg(folder))))
        return false;
    }
    QFile file(dir_.filePath(QStringLiteral("hicolor/index.theme")));
    if (!file.open(QIODevice::WriteOnly) || file.write((index + sections).toUtf8()) < 0) return false;
    file.close();
    // Qt looks in the program's resources too, last.
    QIcon::setThemeSearchPaths({dir_.path(), QStringLiteral(":/icons")});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    return true;
  }

 private:
  QTemporaryDir dir_;
  QStringList paths_;
  QString name_;
};

TEST(ProgramIcon, IsTheInstalledThemeIconAtEverySizeItHas) {
  IconThemeScope theme;
  ASSERT_TRUE(theme.Install({16, 48, 256}, QColor(201, 0, 217)));
  const QIcon icon = ProgramIcon();
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {48, 48}, {256, 256}}));
  EXPECT_EQ(icon.pixmap(48, 48).toImage().pixelColor(24, 24), QColor(201, 0, 217));

  // The window takes it once it has been painted: neither the theme nor a picture is read
  // before its first frame.
  FormFixture f;
  const auto shown = [&] { return f.form->windowIcon().pixmap(48, 48).toImage().pixelColor(24, 24); };
  EXPECT_TRUE(f.form->windowIcon().availableSizes().isEmpty()) << "an icon was read before the window showed";
  ASSERT_TRUE(f.ShowActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == QColor(201, 0, 217); }, 2000)) << "the main window shows it";
}

// Where no theme icon is installed, as in a build tree, the embedded pictures stand in at
// the theme's sizes, with the window's own 32-pixel icon at 32.
TEST(ProgramIcon, WithoutAnInstalledOneIsTheEmbeddedAtTheThemesSizes) {
  IconThemeScope theme;
  ASSERT_TRUE(theme.Install({}, Qt::black));
  const QIcon icon = ProgramIcon();
  for (int side : {16, 32, 48, 256}) EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side))) << side;
  EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
            QImage(QStringLiteral(":/icon.png")).convertToFormat(QImage::Format_RGB32));
}

// The carried icon in 256 colors, as the window asks; free of any background of its own, so
// it shows on dark and light panels alike, with the game's yellow line and white cards.
TEST(ProgramIcon, TheCarriedPictureIsPalettedWithATransparentMargin) {
  const QImage icon(QStringLiteral(":/icon.png"));
  ASSERT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
  bool yellow = false, white = false;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb p = icon.pixel(x, y);
      if (x == 0 || y == 0 || x == 31 || y == 31) {
        EXPECT_EQ(qAlpha(p), 0) << x << "," << y;
      }
      yellow |= p == qRgb(255, 255, 0);
      white |= p == qRgb(255, 255, 255);
    }
  }
  EXPECT_TRUE(yellow);
  EXPECT_TRUE(white);
}

}  // namespace

}  // namespace tessolin::ui
