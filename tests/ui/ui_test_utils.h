#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "core/board.h"
#include "core/geometry.h"
#include "core/state.h"
#include "support/boards.h"
#include "ui/board_drawing.h"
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

inline QRect CellArea(const core::GameState& state, int x, int y) {
  const core::PixelRect r = core::CellRect(core::GeometryOf(state), x, y);
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

inline int Device(int logical, double ratio) { return static_cast<int>(std::lround(logical * ratio)); }

// The device pixels of a cell: its logical rectangle times the ratio.
inline QRect DeviceArea(const core::GameState& state, int x, int y, double ratio) {
  const core::PixelRect r = core::CellRect(core::GeometryOf(state), x, y);
  return QRect(QPoint(Device(r.Left, ratio), Device(r.Top, ratio)),
               QPoint(Device(r.Right, ratio) - 1, Device(r.Bottom, ratio) - 1));
}

// The board picture as a screen of that ratio has it: every logical pixel is `ratio`
// device pixels wide.
inline QImage PictureAt(double ratio) {
  QImage picture(Device(640, ratio), Device(550, ratio), QImage::Format_RGB32);
  picture.fill(Qt::black);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

// A board drawn with marks and a line on top of it, the state a removal leaves behind.
struct Scene {
  core::GameState state;
  core::Board board;
  QImage picture;
};

inline Scene DrawnScene(int difficulty, double ratio = 1.0) {
  Scene s{core::PresetState(difficulty), {}, PictureAt(ratio)};
  s.board = MixedBoard(s.state);
  DrawBoard(s.picture, s.board, core::GeometryOf(s.state), LoadTileImages());
  return s;
}

inline bool SameBits(const QImage& a, const QImage& b) {
  return a.size() == b.size() && a.format() == b.format() &&
         std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}

// The ink of a card: the smallest rectangle holding every non-white pixel inside the
// border, `border` pixels wide.
inline QRect CardInk(const QImage& card, int border = 1) {
  QRect ink;
  for (int y = border; y < card.height() - border; ++y)
    for (int x = border; x < card.width() - border; ++x)
      if (card.pixel(x, y) != kWhite) ink |= QRect(x, y, 1, 1);
  return ink;
}

// What the screen shows of a widget, in device pixels.
inline QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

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
