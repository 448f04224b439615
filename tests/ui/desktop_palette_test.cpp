// Every window of the game looks the same on a desktop with a dark colour scheme as on one
// with none: the skin decides every colour it shows.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QPalette>
#include <QToolTip>

#include "ui/skin.h"
#include "window_looks.h"

namespace tessolin::ui {

namespace {

// A dark scheme as a desktop's platform theme hands it out: light text on dark grounds, in
// each colour group its own shade, for the application and for the classes a theme may
// colour apart.
QPalette DarkScheme() {
  QPalette dark;
  const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
  for (int g = 0; g < 3; ++g) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      const bool text = r == QPalette::WindowText || r == QPalette::Text || r == QPalette::ButtonText ||
                        r == QPalette::ToolTipText || r == QPalette::HighlightedText ||
                        r == QPalette::BrightText || r == QPalette::PlaceholderText;
      const int shade = text ? 252 - 40 * g : 27 + 11 * role + 9 * g;
      dark.setColor(groups[g], r, QColor(shade, shade, std::min(255, shade + 8)));
    }
  }
  return dark;
}

const char* const kThemedClasses[] = {"QAbstractButton", "QMessageBoxLabel", "QLabel", "QMenu",
                                      "QMenuBar",        "QLineEdit",        "QDialog"};

// The desktop under the game: its scheme is there before the skin is applied, as at start-up.
class DesktopScope {
 public:
  DesktopScope() { QApplication::setCursorFlashTime(0); }  // a caret that never blinks away
  ~DesktopScope() {
    Use(false);
    QApplication::setCursorFlashTime(flashTime_);
  }

  void Use(bool dark) {
    if (dark) {
      const QPalette scheme = DarkScheme();
      QApplication::setPalette(scheme);
      for (const char* name : kThemedClasses) QApplication::setPalette(scheme, name);
      QToolTip::setPalette(scheme);
    } else {
      QApplication::setPalette(QPalette());
      QToolTip::setPalette(toolTip_);
    }
    ApplyGoodSkin(*qApp);
  }

 private:
  int flashTime_ = QApplication::cursorFlashTime();
  QPalette toolTip_ = QToolTip::palette();
};

TEST(DesktopPalette, EveryWindowIsTheSameUnderADarkSchemeAsUnderNone) {
  DesktopScope desktop;
  for (const WindowLook& w : WindowLooks()) {
    SCOPED_TRACE(w.name);
    desktop.Use(false);
    const QImage plain = DrawWindowLook(w);
    desktop.Use(true);
    const QImage dark = DrawWindowLook(w);
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(dark.size(), plain.size());
    EXPECT_TRUE(dark == plain) << "the desktop's scheme shows through";
  }
}

TEST(DesktopPalette, TheSkinSetsEveryRoleOfEveryGroup) {
  DesktopScope desktop;
  desktop.Use(true);
  const QPalette palette = QApplication::palette();
  for (int g = 0; g < 3; ++g) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto group = static_cast<QPalette::ColorGroup>(g);
      const auto r = static_cast<QPalette::ColorRole>(role);
      EXPECT_TRUE(palette.isBrushSet(group, r)) << "group " << g << " role " << role;
      EXPECT_NE(palette.color(group, r), DarkScheme().color(group, r)) << "group " << g << " role " << role;
    }
  }
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), palette.color(QPalette::ToolTipText));
}

}  // namespace

}  // namespace tessolin::ui
