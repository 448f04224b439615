#include "ui/board_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include "core/geometry.h"

namespace tessolin::ui {

namespace {

// The 8 x 8 diagonal cross-hatch: both 45-degree diagonals of every 8 x 8 block of logical
// pixels, counted from the picture's origin so neighbouring cells continue the same pattern.
// At ratio r the lines run through the same logical pixel centres, r device pixels wide
// along a row (rounded to whole pixels, since a 45-degree line has the same width on every
// row).
bool OnHatch(int px, int py, double ratio) {
  const double period = 8.0 * ratio;
  const double width = std::max(1.0, std::round(ratio));
  const auto onBand = [period, width](double offset) {
    const double m = std::fmod(offset + width / 2, period);
    return (m < 0 ? m + period : m) < width;
  };
  return onBand(px - py) || onBand(px + py + 1);
}

// The device pixels of a logical rectangle, not cut to the picture; the ring row below the
// hard board lies partly outside it.
QRect DeviceRect(const core::PixelRect& r, double ratio) {
  return QRect(QPoint(DeviceEdge(r.Left, ratio), DeviceEdge(r.Top, ratio)),
               QPoint(DeviceEdge(r.Right, ratio) - 1, DeviceEdge(r.Bottom, ratio) - 1));
}

}  // namespace

int DeviceEdge(int v, qreal ratio) { return static_cast<int>(std::lround(v * ratio)); }

int LogicalPixelAt(qreal position, qreal ratio) {
  const auto device = static_cast<int>(std::lround(position * ratio));
  auto v = static_cast<int>(std::floor(device / ratio));
  while (DeviceEdge(v, ratio) > device) --v;
  while (DeviceEdge(v + 1, ratio) <= device) ++v;
  return v;
}

void DrawBoard(QImage& picture, const core::Board& board, const core::BoardGeometry& geometry,
               const TileImages& tiles) {
  picture.fill(Qt::black);
  const double ratio = picture.devicePixelRatio();
  const int cols = std::clamp(geometry.Cols, 0, core::kGridCols - 2);
  const int rows = std::clamp(geometry.Rows, 0, core::kGridRows - 2);
  for (int x = 1; x <= cols; ++x) {
    for (int y = 1; y <= rows; ++y) {
      const core::TileCode code = board[x][y];
      const QRect cell = DeviceRect(core::CellRect(geometry, x, y), ratio);
      const QImage& tile = tiles.Card(code, cell.size());
      if (tile.isNull()) continue;  // the black fill already stands for a black card
      // A plain copy of the card's pixels, which are made for exactly this cell size.
      const QRect area = cell & picture.rect();
      const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
      for (int py = area.top(); py <= area.bottom(); ++py) {
        const auto* from = reinterpret_cast<const QRgb*>(tile.constScanLine(py - cell.top()));
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(py));
        std::memcpy(to + area.left(), from + (area.left() - cell.left()), bytes);
      }
    }
  }
}

void MarkCell(QImage& picture, const core::BoardGeometry& geometry, int x, int y, flow::MarkKind kind) {
  if (kind != flow::mkSelection && kind != flow::mkHint) return;
  const double ratio = picture.devicePixelRatio();
  const core::PixelRect cell = core::CellRect(geometry, x, y);
  // Inside the outline, which is the cell's border one logical pixel wide.
  const QRect inside = DeviceRect({cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1}, ratio);
  const QRect area = DeviceRect(cell, ratio) & picture.rect();
  for (int py = area.top(); py <= area.bottom(); ++py) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(py));
    for (int px = area.left(); px <= area.right(); ++px) {
      // The black outline under XOR changes nothing; only the hatch inside it inverts.
      const bool invert = kind == flow::mkSelection || (inside.contains(px, py) && OnHatch(px, py, ratio));
      if (invert) line[px] ^= 0x00FFFFFF;
    }
  }
}

QPolygon ConnectLinePoints(const core::BoardGeometry& geometry, int x1, int y1, int x2, int y2,
                           const core::ConnectPath& path) {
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
    case core::pkStraight:
      line << t1 << t2;
      break;
    case core::pkOneTurn:
      line << p1 << t1 << p2;
      break;
    case core::pkTwoTurns:
      line << p1 << t1 << t2 << p2;
      break;
    default:
      break;
  }
  return line;
}

void DrawConnectLine(QImage& picture, const core::BoardGeometry& geometry, int x1, int y1, int x2, int y2,
                     const core::ConnectPath& path) {
  const QPolygon line = ConnectLinePoints(geometry, x1, y1, x2, y2, path);
  if (line.isEmpty()) return;
  // The painter scales logical pixels to the picture's ratio itself.
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setPen(QPen(QColor::fromRgb(kLineColor), kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(line);
}

}  // namespace tessolin::ui
