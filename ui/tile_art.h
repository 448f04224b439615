#pragma once

#include <array>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QSize>

namespace tessolin::ui {

// The look of the tile cards and of the pause picture, kept as outlines so the same design
// can be drawn at any pixel size: the 40 x 50 pictures the program carries are these
// outlines drawn at their own size.
inline constexpr int kCardWidth = 40;
inline constexpr int kCardHeight = 50;
inline constexpr int kPauseWidth = 640;
inline constexpr int kPauseHeight = 550;
inline constexpr int kCardCount = 27;

struct TileOutlines {
  // Each letter in the units of a 40 x 50 card; code 0, the black card, has none.
  std::array<QPainterPath, kCardCount> Letters;
  // The word Pause in the units of the 640 x 550 picture.
  QPainterPath Pause;
};

// A card of the given size in the 16-color palette (indexed): white with a black border one
// card unit wide, the letter black with its edges smoothed in the two greys. Code 0, or an
// empty outline, gives the solid black card.
QImage DrawCard(const QPainterPath& letter, QSize size);

// Black with the yellow word, its edges smoothed in the palette's dark yellow (indexed).
QImage DrawPause(const QPainterPath& word, QSize size);

// Every pixel mapped to the nearest of the allowed entries of the 16-color palette.
QImage Quantise(const QImage& source, const std::vector<int>& allowed);

// The pixel where design unit u begins on a picture `pixels` wide that spans `units` units.
int UnitEdge(int u, int pixels, int units);

QByteArray SaveOutlines(const TileOutlines& outlines);
// False, leaving `outlines` alone, when the data is not a complete set.
bool LoadOutlines(const QByteArray& data, TileOutlines& outlines);

}  // namespace tessolin::ui
