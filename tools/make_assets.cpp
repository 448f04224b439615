// Draws the tile cards, the pause picture and the icon, and writes them as palette PNGs; the
// icon also at the desktop theme's sizes and as SVG. The cards and the pause picture come
// with the outlines the program draws them from at other pixel sizes.
//   make_assets OUTPUT_FOLDER
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "ui/tile_art.h"

namespace {

using namespace tessolin::ui;

// Places a text path so that its ink fills the box [left, right) x [top, bottom).
QPainterPath Fitted(const QPainterPath& path, const QRectF& box, bool keepAspect) {
  const QRectF ink = path.boundingRect();
  double sy = box.height() / ink.height();
  double sx = keepAspect ? sy : box.width() / ink.width();
  if (keepAspect && ink.width() * sx > box.width()) sx = box.width() / ink.width();
  QTransform t;
  t.translate(box.center().x(), box.top());
  t.scale(sx, sy);
  t.translate(-ink.center().x(), -ink.top());
  return t.map(path);
}

QFont Face(const char* family, bool bold) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(200);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// A letter on its card, in card units, placed by the font's own metrics so that x-height
// letters, ascenders and descenders share a baseline across the set.
QPainterPath LetterOutline(QChar letter, const QFont& font) {
  QPainterPath xPath;
  xPath.addText(0, 0, font, QStringLiteral("x"));
  const double scale = 21.0 / xPath.boundingRect().height();  // x-height letters span 21 rows
  const double baseline = 38.0;                               // rows 17..37 above it

  QPainterPath path;
  path.addText(0, 0, font, QString(letter));
  const QRectF ink = path.boundingRect();
  const double maxWidth = 28.0;  // columns 7..34
  const double sx = std::min(scale, maxWidth / ink.width());
  QTransform t;
  t.translate(21.0, baseline);
  t.scale(sx, scale);
  t.translate(-ink.center().x(), 0);
  return t.map(path);
}

QPainterPath PauseOutline() {
  QPainterPath path;
  path.addText(0, 0, Face("DejaVu Sans", true), QStringLiteral("Pause"));
  return Fitted(path, QRectF(208, 212, 230, 65), false);
}

// The letters and the word in the units of their pictures, from which the pictures at every
// size are drawn.
TileOutlines Outlines(const QFont& letters) {
  TileOutlines outlines;
  for (int code = 1; code < kCardCount; ++code)
    outlines.Letters[static_cast<std::size_t>(code)] = LetterOutline(QChar(u'a' + code - 1), letters);
  outlines.Pause = PauseOutline();
  return outlines;
}

bool SaveBytes(const QByteArray& data, const QDir& dir, const QString& name) {
  QFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
    std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(file.fileName()));
    return false;
  }
  return true;
}

bool Save(const QImage& image, const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// Two cards with the same letter joined over the top by the game's yellow line with its two
// turns, on a transparent canvas of 128 units with a margin all round. The scalable icon is
// this geometry as written; each PNG snaps its edges to whole pixels and keeps every edge at
// least a pixel wide, so the small sizes stay sharp.
struct IconDesign {
  static constexpr int kGrid = 128;
  // The line's amber edge; the yellow is the same rectangles less kEdge on every side. Its
  // ends run under the cards.
  static constexpr QRect kLine[3] = {{29, 13, 18, 37}, {29, 13, 70, 18}, {81, 13, 18, 37}};
  // The cards' grey edge, rounded; white inside, less kEdge. No shadow: the desktop gives
  // the icon its own where it wants one.
  static constexpr QRect kCards[2] = {{16, 46, 44, 66}, {68, 46, 44, 66}};
  static constexpr int kCardRadius = 8;
  static constexpr int kEdge = 3;
  // Where each card's letter is fitted, centred; below 32 pixels a letter would be a smudge.
  static constexpr QRect kLetterBoxes[2] = {{26, 62, 24, 36}, {78, 62, 24, 36}};
  static constexpr int kSmallestLettered = 32;
};

constexpr QRgb kIconYellow = qRgb(255, 255, 0);  // the connecting line in the game
constexpr QRgb kIconAmber = qRgb(196, 160, 0);
constexpr QRgb kIconCardEdge = qRgb(119, 118, 123);

// The grid rectangle at `size` pixels: edges rounded, never thinner than one pixel.
QRect Snapped(const QRect& r, int size) {
  const auto edge = [size](int units) { return UnitEdge(units, size, IconDesign::kGrid); };
  const int left = edge(r.left()), top = edge(r.top());
  return QRect(left, top, std::max(1, edge(r.left() + r.width()) - left),
               std::max(1, edge(r.top() + r.height()) - top));
}

// The letter's outline scaled to fit `box`, centred in it.
QPainterPath LetterIn(const QFont& font, const QRectF& box) {
  QPainterPath path;
  path.addText(0, 0, font, QStringLiteral("a"));
  const QRectF ink = path.boundingRect();
  const double scale = std::min(box.width() / ink.width(), box.height() / ink.height());
  QTransform t;
  t.translate(box.center().x(), box.center().y());
  t.scale(scale, scale);
  t.translate(-ink.center().x(), -ink.center().y());
  return t.map(path);
}

QImage IconAt(int size, const QFont& font) {
  QImage icon(size, size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  const double unit = static_cast<double>(size) / IconDesign::kGrid;
  const int edge = std::max(1, static_cast<int>(std::lround(IconDesign::kEdge * unit)));
  const double radius = IconDesign::kCardRadius * unit;
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  // However small, the line keeps a pixel of yellow between its edges.
  std::vector<QRect> line;
  for (const QRect& r : IconDesign::kLine) {
    QRect snapped = Snapped(r, size);
    snapped.setWidth(std::max(snapped.width(), 2 * edge + 1));
    snapped.setHeight(std::max(snapped.height(), 2 * edge + 1));
    line.push_back(snapped);
  }
  p.setBrush(QColor(kIconAmber));
  for (const QRect& r : line) p.drawRect(r);
  p.setBrush(QColor(kIconYellow));
  for (const QRect& r : line) p.drawRect(r.adjusted(edge, edge, -edge, -edge));
  for (const QRect& r : IconDesign::kCards) {
    const QRect card = Snapped(r, size);
    p.setBrush(QColor(kIconCardEdge));
    p.drawRoundedRect(card, radius, radius);
    p.setBrush(Qt::white);
    const double inner = std::max(0.0, radius - edge);
    p.drawRoundedRect(card.adjusted(edge, edge, -edge, -edge), inner, inner);
  }
  if (size >= IconDesign::kSmallestLettered) {
    p.setBrush(Qt::black);
    p.scale(unit, unit);
    for (const QRect& r : IconDesign::kLetterBoxes) p.drawPath(LetterIn(font, r));
  }
  p.end();
  return icon;
}

// The icon the program carries: the 32-pixel drawing as a 256-color picture, each of its
// colors, translucent ones too, kept exactly (it has far fewer than 256).
QImage Icon(const QFont& font) {
  const QImage drawn = IconAt(32, font);
  QList<QRgb> table;
  QHash<QRgb, int> index;
  QImage icon(drawn.size(), QImage::Format_Indexed8);
  for (int y = 0; y < drawn.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    uchar* out = icon.scanLine(y);
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb color = in[x];
      auto found = index.constFind(color);
      if (found == index.constEnd()) {
        if (table.size() == 256) return drawn.convertToFormat(QImage::Format_Indexed8);
        found = index.insert(color, static_cast<int>(table.size()));
        table.append(color);
      }
      out[x] = static_cast<uchar>(*found);
    }
  }
  icon.setColorTable(table);
  return icon;
}

QString SvgNumber(double v) {
  return QString::number(v, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The letter as outlines, so the scalable icon needs no font where it is shown.
QString SvgOutline(const QPainterPath& path) {
  QString d;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) d += u'M';
    else if (e.isLineTo()) d += u'L';
    else if (e.isCurveTo()) d += u'C';
    else d += u' ';
    d += SvgNumber(e.x) + u',' + SvgNumber(e.y);
  }
  return d;
}

QString SvgColor(QRgb rgb) { return QColor(rgb).name(QColor::HexRgb); }

QString SvgRect(const QRectF& r, const QString& fill, double radius = 0) {
  QString rect = QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                     .arg(SvgNumber(r.x()), SvgNumber(r.y()), SvgNumber(r.width()), SvgNumber(r.height()));
  if (radius > 0) rect += QStringLiteral(" rx=\"%1\"").arg(SvgNumber(radius));
  return rect + QStringLiteral(" fill=\"%1\"/>\n").arg(fill);
}

QString IconSvg(const QFont& font) {
  const int grid = IconDesign::kGrid;
  QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
                    .arg(grid);
  const int edge = IconDesign::kEdge;
  for (const QRect& r : IconDesign::kLine) svg += SvgRect(r, SvgColor(kIconAmber));
  for (const QRect& r : IconDesign::kLine) svg += SvgRect(r.adjusted(edge, edge, -edge, -edge), SvgColor(kIconYellow));
  const double radius = IconDesign::kCardRadius;
  for (const QRect& r : IconDesign::kCards) {
    svg += SvgRect(r, SvgColor(kIconCardEdge), radius);
    svg += SvgRect(r.adjusted(edge, edge, -edge, -edge), QStringLiteral("#ffffff"), radius - edge);
  }
  QPainterPath letters;
  for (const QRect& r : IconDesign::kLetterBoxes) letters.addPath(LetterIn(font, r));
  svg += QStringLiteral("  <path d=\"%1\" fill=\"#000000\"/>\n</svg>\n").arg(SvgOutline(letters));
  return svg;
}

// The same two cards and line as outlines in one color, on the 16-unit grid of symbolic
// icons: the desktop colors it to suit where it is shown.
QString SymbolicSvg() {
  QString svg = QStringLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">\n"
      "  <path fill=\"#2e3436\" fill-rule=\"evenodd\" d=\"");
  // The line, two units wide; then each card as a ring a unit wide with rounded corners.
  svg += QStringLiteral("M3,1H13V6H11V3H5V6H3Z");
  for (const int left : {1, 9}) {
    svg += QStringLiteral("M%1,6H%2A1,1 0 0 1 %3,7V14A1,1 0 0 1 %2,15H%1A1,1 0 0 1 %4,14V7A1,1 0 0 1 %1,6Z")
               .arg(left + 1)
               .arg(left + 5)
               .arg(left + 6)
               .arg(left);
    svg += QStringLiteral("M%1,7V14H%2V7Z").arg(left + 1).arg(left + 5);
  }
  return svg + QStringLiteral("\"/>\n</svg>\n");
}

// The program icon in the hicolor theme, as it is installed: one PNG per size, the SVG and
// the symbolic SVG.
bool SaveThemeIcons(const QDir& dir, const QFont& font) {
  const QString name = QStringLiteral(TESSOLIN_APP_ID);
  bool ok = true;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
    ok = dir.mkpath(folder) && Save(IconAt(size, font), dir, folder + u'/' + name + QStringLiteral(".png")) &&
         ok;
  }
  for (const char* folder : {"icons/hicolor/scalable/apps", "icons/hicolor/symbolic/apps"})
    dir.mkpath(QLatin1String(folder));  // SaveBytes tells a failure
  ok = SaveBytes(IconSvg(font).toUtf8(), dir,
                 QStringLiteral("icons/hicolor/scalable/apps/") + name + QStringLiteral(".svg")) &&
       ok;
  return SaveBytes(SymbolicSvg().toUtf8(), dir,
                   QStringLiteral("icons/hicolor/symbolic/apps/") + name + QStringLiteral("-symbolic.svg")) &&
         ok;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_assets OUTPUT_FOLDER\n");
    return 2;
  }
  QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.mkpath(QStringLiteral("tiles"))) return 1;

  const QFont letters = Face("DejaVu Sans", false);
  if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
    std::fprintf(stderr, "make_assets: the DejaVu Sans font is needed\n");
    return 1;
  }
  const TileOutlines outlines = Outlines(letters);
  const QSize card(kCardWidth, kCardHeight);
  bool ok = true;
  for (int code = 0; code < kCardCount; ++code) {
    ok = Save(DrawCard(outlines.Letters[static_cast<std::size_t>(code)], card), dir,
              QStringLiteral("tiles/tile%1.png").arg(code, 2, 10, QLatin1Char('0'))) &&
         ok;
  }
  ok = Save(DrawPause(outlines.Pause, QSize(kPauseWidth, kPauseHeight)), dir, QStringLiteral("pause.png")) &&
       ok;
  ok = SaveBytes(SaveOutlines(outlines), dir, QStringLiteral("outlines.dat")) && ok;
  ok = Save(Icon(Face("DejaVu Sans", true)), dir, QStringLiteral("icon.png")) && ok;
  ok = SaveThemeIcons(dir, Face("DejaVu Sans", true)) && ok;
  return ok ? 0 : 1;
}
