#include "ui/tile_art.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QPainter>

namespace tessolin::ui {

namespace {

// The 16-color standard palette, in its usual order.
const std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

constexpr int kBlackIndex = 0;
constexpr quint32 kOutlinesMagic = 0x54534f4c;  // "TSOL"
constexpr quint32 kOutlinesVersion = 1;

int Nearest(QRgb c, const std::vector<int>& allowed) {
  int best = allowed.front();
  int bestDistance = 1 << 30;
  for (int index : allowed) {
    const QRgb p = kPalette[static_cast<std::size_t>(index)];
    const int dr = qRed(c) - qRed(p), dg = qGreen(c) - qGreen(p), db = qBlue(c) - qBlue(p);
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = index;
    }
  }
  return best;
}

// Maps the pixels inside `area` to the nearest allowed palette entry; outside it the picture
// is known to be all `fill`.
QImage QuantiseArea(const QImage& source, const std::vector<int>& allowed, const QRect& area, int fill) {
  QImage out(source.size(), QImage::Format_Indexed8);
  out.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
  out.fill(static_cast<uint>(fill));
  const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
  const QRect inside = area & rgb.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* line = out.scanLine(y);
    for (int x = inside.left(); x <= inside.right(); ++x)
      line[x] = static_cast<uchar>(Nearest(in[x], allowed));
  }
  return out;
}

}  // namespace

QImage DrawCard(const QPainterPath& letter, QSize size) {
  QImage card(size, QImage::Format_RGB32);
  if (letter.isEmpty()) {
    card.fill(Qt::black);
    return QuantiseArea(card, {kBlackIndex}, QRect(), kBlackIndex);
  }
  card.fill(Qt::white);
  {
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.scale(static_cast<double>(size.width()) / kCardWidth, static_cast<double>(size.height()) / kCardHeight);
    p.drawPath(letter);
  }
  QImage out = QuantiseArea(card, {0, 7, 8, 15}, card.rect(), kBlackIndex);
  // The border is the card's outermost unit on every side, at least a pixel wide.
  const int w = size.width(), h = size.height();
  const int left = std::max(1, UnitEdge(1, w, kCardWidth));
  const int right = std::min(w - 1, UnitEdge(kCardWidth - 1, w, kCardWidth));
  const int top = std::max(1, UnitEdge(1, h, kCardHeight));
  const int bottom = std::min(h - 1, UnitEdge(kCardHeight - 1, h, kCardHeight));
  for (int y = 0; y < h; ++y) {
    uchar* line = out.scanLine(y);
    const bool edgeRow = y < top || y >= bottom;
    for (int x = 0; x < w; ++x)
      if (edgeRow || x < left || x >= right) line[x] = kBlackIndex;
  }
  return out;
}

QImage DrawPause(const QPainterPath& word, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::black);
  const double sx = static_cast<double>(size.width()) / kPauseWidth;
  const double sy = static_cast<double>(size.height()) / kPauseHeight;
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 0));
    p.scale(sx, sy);
    p.drawPath(word);
  }
  // Only the word's box needs the palette search; the rest is black.
  const QRectF box = word.boundingRect();
  const QRect area = QRectF(box.left() * sx, box.top() * sy, box.width() * sx, box.height() * sy)
                         .toAlignedRect()
                         .adjusted(-1, -1, 1, 1);
  return QuantiseArea(picture, {0, 3, 11}, area, kBlackIndex);
}

QImage Quantise(const QImage& source, const std::vector<int>& allowed) {
  return QuantiseArea(source, allowed, source.rect(), kBlackIndex);
}

int UnitEdge(int u, int pixels, int units) {
  return static_cast<int>(std::lround(static_cast<double>(u) * pixels / units));
}

QByteArray SaveOutlines(const TileOutlines& outlines) {
  QByteArray data;
  QDataStream out(&data, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << kOutlinesMagic << kOutlinesVersion << static_cast<quint32>(kCardCount);
  for (const QPainterPath& letter : outlines.Letters) out << letter;
  out << outlines.Pause;
  return data;
}

bool LoadOutlines(const QByteArray& data, TileOutlines& outlines) {
  QDataStream in(data);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0, version = 0, count = 0;
  in >> magic >> version >> count;
  if (magic != kOutlinesMagic || version != kOutlinesVersion || count != kCardCount) return false;
  TileOutlines loaded;
  for (QPainterPath& letter : loaded.Letters) in >> letter;
  in >> loaded.Pause;
  if (in.status() != QDataStream::Ok) return false;
  outlines = std::move(loaded);
  return true;
}

}  // namespace tessolin::ui
