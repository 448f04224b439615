#pragma once

#include <array>
#include <map>
#include <utility>

#include <QIcon>
#include <QImage>
#include <QSize>

#include "core/board.h"

class QWidget;

namespace tessolin::ui {

inline constexpr int kTileImageCount = core::kTileCodeCount;

// The tile cards, one per TileCode: 0 the black card, k the card of the k-th letter. The
// 40 x 50 cards are the embedded pictures; a cell of any other size on the screen (a
// scaled display) gets the same design drawn at that size, made on first use and kept.
class TileImages {
 public:
  TileImages() = default;
  explicit TileImages(const std::array<QImage, kTileImageCount>& cards) : cards_(cards) {}

  // The 40 x 50 card of a code.
  const QImage& operator[](int code) const { return cards_[static_cast<std::size_t>(code)]; }
  // The card of a code for a cell of `size` device pixels, RGB32. Null when the code is
  // out of range.
  const QImage& Card(int code, QSize size) const;

 private:
  std::array<QImage, kTileImageCount> cards_;
  mutable std::map<std::pair<int, int>, std::array<QImage, kTileImageCount>> drawn_;
};

// The embedded pictures, converted to RGB32 so they copy straight into the board picture.
const TileImages& LoadTileImages();
QImage LoadPausePicture();
// The pause picture for a screen of the given device pixel ratio: the embedded picture at
// 1, else the same design drawn at that ratio, with the ratio set on the image.
QImage PausePictureAt(qreal ratio);
// The program's icon: the desktop theme's as installed, else the embedded pictures (the
// 32-pixel window icon and the theme's other sizes).
QIcon ProgramIcon();
QIcon EmbeddedIcon();
// Gives the window the program's icon, at every size, once it has first been painted.
void GiveProgramIcon(QWidget& window);

}  // namespace tessolin::ui
