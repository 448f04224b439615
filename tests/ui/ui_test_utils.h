#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "core/board.h"
#include "core/state.h"
#include "ui/tile_images.h"

namespace tessolin::ui {

inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kGrey = 0xFF808080;
inline constexpr QRgb kSilver = 0xFFC0C0C0;
inline constexpr QRgb kYellow = 0xFFFFFF00;

// Every code 0..26 appears, empty cells included.
inline core::Board MixedBoard(const core::GameState& state) {
  core::Board board{};
  for (int x = 1; x <= state.Cols; ++x)
    for (int y = 1; y <= state.Rows; ++y) board[x][y] = (x * 7 + y * 3) % kTileImageCount;
  return board;
}

// Watches (from inside whatever event loop runs, a modal box's included) for a visible
// top-level widget with the object name, and hands it to act once. Watching ends when the
// watch goes out of scope, so a watch left over from one test cannot answer the next
// test's box; it also gives up after a few seconds, so a box that never comes fails the
// test instead of hanging it.
class BoxWatch {
 public:
  BoxWatch(QString objectName, std::function<void(QWidget*)> act)
      : objectName_(std::move(objectName)), act_(std::move(act)) {
    clock_.start();
    QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
    poll_.start(10);
  }

 private:
  void Look() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == objectName_ && w->isVisible()) {
        poll_.stop();
        act_(w);
        return;
      }
    }
    if (clock_.elapsed() > 5000) poll_.stop();
  }

  QString objectName_;
  std::function<void(QWidget*)> act_;
  QTimer poll_;
  QElapsedTimer clock_;
};

[[nodiscard]] inline std::unique_ptr<BoxWatch> WhenShown(const QString& objectName,
                                                         std::function<void(QWidget*)> act) {
  return std::make_unique<BoxWatch>(objectName, std::move(act));
}

inline int CountPixels(const QImage& image, const QRect& area, QRgb color) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) | 0xFF000000) == (color | 0xFF000000)) ++n;
  return n;
}

inline QImage Crop(const QImage& image, const QRect& area) { return image.copy(area); }

// Rectangles in failure messages as x,y wxh rather than as raw bytes.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ',' << r.y() << ' ' << r.width() << "x" << r.height();
}

}  // namespace tessolin::ui
