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
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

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
    outlines.Letters[code] = LetterOutline(QChar(u'a' + code - 1), letters);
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

// Two cards joined over the top by a two-turn yellow line: the game in one picture. Drawn on
// a 32-unit grid; every other size snaps the grid's edges to whole pixels, so each size is
// as sharp as the 32-pixel window icon.
struct IconDesign {
  static constexpr int kGrid = 32;
  static constexpr QRect kLine[3] = {{7, 3, 2, 8}, {23, 3, 2, 8}, {7, 3, 18, 2}};
  static constexpr QRect kCards[2] = {{2, 11, 12, 18}, {18, 11, 12, 18}};
  static constexpr QRect kLetterBoxes[2] = {{2, 10, 12, 18}, {18, 10, 12, 18}};
  static constexpr int kLetterPixels = 15;
};

// The grid rectangle at `size` pixels: edges rounded, never thinner than one pixel.
QRect Snapped(const QRect& r, int size) {
  const auto edge = [size](int units) { return UnitEdge(units, size, IconDesign::kGrid); };
  const int left = edge(r.left()), top = edge(r.top());
  return QRect(left, top, std::max(1, edge(r.left() + r.width()) - left),
               std::max(1, edge(r.top() + r.height()) - top));
}

QImage IconAt(int size, const QFont& font) {
  QImage icon(size, size, QImage::Format_RGB32);
  icon.fill(Qt::black);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 0));
  for (const QRect& r : IconDesign::kLine) p.drawRect(Snapped(r, size));
  p.setBrush(Qt::white);
  for (const QRect& r : IconDesign::kCards) p.drawRect(Snapped(r, size));
  QFont letter = font;
  letter.setPixelSize(std::max(1, UnitEdge(IconDesign::kLetterPixels, size, IconDesign::kGrid)));
  letter.setHintingPreference(QFont::PreferFullHinting);
  p.setFont(letter);
  p.setPen(Qt::black);
  for (const QRect& r : IconDesign::kLetterBoxes)
    p.drawText(Snapped(r, size), Qt::AlignCenter, QStringLiteral("a"));
  p.end();
  return icon;
}

// The window icon: the 32-pixel drawing in the palette's colors.
QImage Icon(const QFont& font) { return Quantise(IconAt(32, font), {0, 3, 7, 8, 11, 15}); }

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

QString IconSvg(const QFont& font) {
  QString svg = QStringLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
      "  <rect width=\"32\" height=\"32\" fill=\"#000000\"/>\n");
  const auto rect = [&svg](const QRect& r, const char* color) {
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
               .arg(r.x())
               .arg(r.y())
               .arg(r.width())
               .arg(r.height())
               .arg(QLatin1String(color));
  };
  for (const QRect& r : IconDesign::kLine) rect(r, "#ffff00");
  for (const QRect& r : IconDesign::kCards) rect(r, "#ffffff");
  QFont letter = font;
  letter.setPixelSize(IconDesign::kLetterPixels);
  const QFontMetricsF metrics(letter);
  QPainterPath glyphs;
  for (const QRect& r : IconDesign::kLetterBoxes) {
    const double x = r.x() + (r.width() - metrics.horizontalAdvance(QStringLiteral("a"))) / 2;
    const double baseline = r.y() + (r.height() - metrics.height()) / 2 + metrics.ascent();
    glyphs.addText(QPointF(x, baseline), letter, QStringLiteral("a"));
  }
  svg += QStringLiteral("  <path d=\"%1\" fill=\"#000000\"/>\n</svg>\n").arg(SvgOutline(glyphs));
  return svg;
}

// The program icon in the hicolor theme, as it is installed: one PNG per size and the SVG.
bool SaveThemeIcons(const QDir& dir, const QFont& font) {
  const QString name = QStringLiteral(TESSOLIN_APP_ID);
  bool ok = true;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const QString folder = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
    ok = dir.mkpath(folder) && Save(IconAt(size, font), dir, folder + u'/' + name + QStringLiteral(".png")) &&
         ok;
  }
  dir.mkpath(QStringLiteral("icons/hicolor/scalable/apps"));  // SaveBytes tells a failure
  return SaveBytes(IconSvg(font).toUtf8(), dir,
                   QStringLiteral("icons/hicolor/scalable/apps/") + name + QStringLiteral(".svg")) &&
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
    ok = Save(DrawCard(outlines.Letters[code], card), dir,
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
