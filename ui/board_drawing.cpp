#include "ui/board_drawing.h"

#include <algorithm>

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include "core/geometry.h"

namespace tessolin::ui {

namespace {

// The 8 x 8 diagonal cross-hatch: both 45-degree diagonals of every 8 x 8 block, counted
// from the picture's origin so neighbouring cells continue the same pattern.
bool OnHatch(int x, int y) {
  const int px = x & 7;
  const int py = y & 7;
  return px == py || px == 7 - py;
}

// The cell rectangle cut to the picture; the ring row below the hard board lies outside it.
QRect ClippedCell(const QImage& picture, const core::BoardGeometry& geometry, int x, int y) {
  const core::PixelRect r = core::CellRect(geometry, x, y);
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)) & picture.rect();
}

}  // namespace

void DrawBoard(QImage& picture, const core::Board& board, const core::BoardGeometry& geometry,
               const TileImages& tiles) {
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const int cols = std::clamp(geometry.Cols, 0, core::kGridCols - 2);
  const int rows = std::clamp(geometry.Rows, 0, core::kGridRows - 2);
  for (int x = 1; x <= cols; ++x) {
    for (int y = 1; y <= rows; ++y) {
      const core::TileCode code = board[x][y];
      const QImage& tile = tiles[(code >= 0 && code < kTileImageCount) ? code : 0];
      if (tile.isNull()) continue;  // the black fill already stands for a black card
      const core::PixelRect r = core::CellRect(geometry, x, y);
      painter.drawImage(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), tile);
    }
  }
}

void MarkCell(QImage& picture, const core::BoardGeometry& geometry, int x, int y, flow::MarkKind kind) {
  if (kind != flow::mkSelection && kind != flow::mkHint) return;
  const core::PixelRect cell = core::CellRect(geometry, x, y);
  const QRect area = ClippedCell(picture, geometry, x, y);
  for (int py = area.top(); py <= area.bottom(); ++py) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(py));
    for (int px = area.left(); px <= area.right(); ++px) {
      bool invert = true;
      if (kind == flow::mkHint) {
        // The black outline under XOR changes nothing; only the hatch inside it inverts.
        const bool outline = px == cell.Left || px == cell.Right - 1 || py == cell.Top ||
                             py == cell.Bottom - 1;
        invert = !outline && OnHatch(px, py);
      }
      if (invert) line[px] ^= 0x00FFFFFF;
    }
  }
}

void DrawConnectLine(QImage& picture, const core::BoardGeometry& geometry, int x1, int y1, int x2,
                     int y2, const core::ConnectPath& path) {
  const auto at = [&geometry](int col, int row) {
    const core::PixelPoint p = core::CellCentre(geometry, col, row);
    return QPoint(p.X, p.Y);
  };
  const QPoint p1 = at(x1, y1);
  const QPoint p2 = at(x2, y2);
  const QPoint t1 = at(path.Turn1X, path.Turn1Y);
  const QPoint t2 = at(path.Turn2X, path.Turn2Y);
  QPolygon line;
  // A straight path records its two cells as the turns.
  switch (path.PathKind) {
    case core::pkStraight: line << t1 << t2; break;
    case core::pkOneTurn: line << p1 << t1 << p2; break;
    case core::pkTwoTurns: line << p1 << t1 << t2 << p2; break;
    default: return;
  }
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setPen(QPen(QColor::fromRgb(kLineColor), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(line);
}

}  // namespace tessolin::ui
