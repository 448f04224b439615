#pragma once

#include <array>

#include <QIcon>
#include <QImage>

#include "core/board.h"

namespace tessolin::ui {

// One 40 x 50 picture per TileCode: 0 the black card, k the card of the k-th letter.
inline constexpr int kTileImageCount = core::kTileCodeCount;
using TileImages = std::array<QImage, kTileImageCount>;

// The embedded pictures, converted to RGB32 so they copy straight into the board picture.
const TileImages& LoadTileImages();
QImage LoadPausePicture();
QIcon ProgramIcon();

}  // namespace tessolin::ui
