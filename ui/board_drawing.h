#pragma once

#include <QImage>
#include <QPolygon>
#include <QRect>

#include "core/board.h"
#include "core/geometry.h"
#include "core/state.h"
#include "flow/outcomes.h"
#include "ui/tile_images.h"

namespace tessolin::ui {

// Drawing into the board picture, an RGB32 image. None of these touch the screen; the
// window repaints the picture afterwards. Positions are logical pixels; a picture made for a
// scaled screen carries its device pixel ratio and is drawn at full device resolution.

// All black, then every board cell gets the picture of its code; marks and lines are gone.
void DrawBoard(QImage& picture, const core::Board& board, const core::BoardGeometry& geometry,
               const TileImages& tiles);

// The selection inverts the whole cell. The hint inverts the cell's diagonal cross-hatch,
// leaving its outline and the gaps of the hatch alone. Either mark drawn twice restores the
// cell exactly. Any other kind draws nothing.
void MarkCell(QImage& picture, const core::BoardGeometry& geometry, int x, int y, flow::MarkKind kind);

// The yellow path of a joined pair, 4 pixels wide, through the centres of the cells and of
// the path's turn points. A PathKind outside straight, one turn and two turns draws nothing.
void DrawConnectLine(QImage& picture, const core::BoardGeometry& geometry, int x1, int y1, int x2, int y2,
                     const core::ConnectPath& path);
// The points that path runs through, in order; none for a PathKind that draws nothing.
QPolygon ConnectLinePoints(const core::BoardGeometry& geometry, int x1, int y1, int x2, int y2,
                           const core::ConnectPath& path);

// The device pixel where logical coordinate v begins at the given ratio. Neighbouring cells
// share their edges, so at any ratio they neither overlap nor leave a gap.
int DeviceEdge(int v, qreal ratio);
// The logical pixel drawn on the device pixel at a position, as the window system gives one
// for a device pixel: the v whose device pixels, from DeviceEdge(v) up to DeviceEdge(v + 1),
// hold it. A click there hits the cell drawn there, at any ratio.
int LogicalPixelAt(qreal position, qreal ratio);

// Colors the drawing relies on.
inline constexpr QRgb kLineColor = 0xFFFFFF00;
inline constexpr int kLineWidth = 4;

}  // namespace tessolin::ui
