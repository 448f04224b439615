// Draws the tile cards, the pause picture and the icon, and writes them as palette PNGs; the
// icon also at the desktop theme's sizes and as SVG.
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
#include <array>
#include <cstdio>
#include <vector>

namespace {

// The 16-color standard palette, in its usual order.
const std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

int Nearest(QRgb c, const std::vector<int>& allowed) {
  int best = allowed.front();
  int bestDistance = 1 << 30;
  for (int index : allowed) {
    const QRgb p = kPalette[index];
    const int dr = qRed(c) - qRed(p), dg = qGreen(c) - qGreen(p), db = qBlue(c) - qBlue(p);
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = index;
    }
  }
  return best;
}

// Maps every pixel to the nearest of the allowed palette entries and stores it indexed.
QImage Quantise(const QImage& source, const std::vector<int>& allowed) {
  QImage out(source.size(), QImage::Format_Indexed8);
  QList<QRgb> table(kPalette.begin(), kPalette.end());
  out.setColorTable(table);
  const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) out.setPixel(x, y, Nearest(rgb.pixel(x, y), allowed));
  return out;
}

// Fills a text path into the box [left, right) x [top, bottom) of the ink, antialiased.
void FillFitted(QPainter& p, QPainterPath path, const QRectF& box, bool keepAspect) {
  const QRectF ink = path.boundingRect();
  double sy = box.height() / ink.height();
  double sx = keepAspect ? sy : box.width() / ink.width();
  if (keepAspect && ink.width() * sx > box.width()) sx = box.width() / ink.width();
  QTransform t;
  t.translate(box.center().x(), box.top());
  t.scale(sx, sy);
  t.translate(-ink.center().x(), -ink.top());
  p.drawPath(t.map(path));
}

QFont Face(const char* family, bool bold) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(200);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// One letter card: white, black outline, the glyph placed by the font's own metrics so that
// x-height letters, ascenders and descenders share a baseline across the set.
QImage LetterCard(QChar letter, const QFont& font) {
  QImage card(40, 50, QImage::Format_RGB32);
  card.fill(Qt::white);
  QPainter p(&card);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);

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
  p.drawPath(t.map(path));
  p.end();

  QImage out = Quantise(card, {0, 7, 8, 15});
  for (int x = 0; x < 40; ++x) out.setPixel(x, 0, 0), out.setPixel(x, 49, 0);
  for (int y = 0; y < 50; ++y) out.setPixel(0, y, 0), out.setPixel(39, y, 0);
  return out;
}

QImage BlackCard() {
  QImage card(40, 50, QImage::Format_RGB32);
  card.fill(Qt::black);
  return Quantise(card, {0});
}

QImage PausePicture() {
  QImage picture(640, 550, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 0));
  QPainterPath path;
  path.addText(0, 0, Face("DejaVu Sans", true), QStringLiteral("Pause"));
  FillFitted(p, path, QRectF(208, 212, 230, 65), false);
  p.end();
  return Quantise(picture, {0, 3, 11});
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
  const auto edge = [size](int units) { return (units * size + IconDesign::kGrid / 2) / IconDesign::kGrid; };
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
  letter.setPixelSize(std::max(1, (IconDesign::kLetterPixels * size + IconDesign::kGrid / 2) / IconDesign::kGrid));
  letter.setHintingPreference(QFont::PreferFullHinting);
  p.setFont(letter);
  p.setPen(Qt::black);
  for (const QRect& r : IconDesign::kLetterBoxes) p.drawText(Snapped(r, size), Qt::AlignCenter, QStringLiteral("a"));
  p.end();
  return icon;
}

// The window icon: the 32-pixel drawing in the palette's colors.
QImage Icon(const QFont& font) { return Quantise(IconAt(32, font), {0, 3, 7, 8, 11, 15}); }

QString SvgNumber(double v) { return QString::number(v, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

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
               .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(QLatin1String(color));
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
    ok = dir.mkpath(folder) && Save(IconAt(size, font), dir, folder + u'/' + name + QStringLiteral(".png")) && ok;
  }
  const QString svgPath = QStringLiteral("icons/hicolor/scalable/apps/") + name + QStringLiteral(".svg");
  QFile svg(dir.filePath(svgPath));
  if (!dir.mkpath(QStringLiteral("icons/hicolor/scalable/apps")) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      svg.write(IconSvg(font).toUtf8()) < 0) {
    std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(svg.fileName()));
    return false;
  }
  return ok;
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
  bool ok = Save(BlackCard(), dir, QStringLiteral("tiles/tile00.png"));
  for (int code = 1; code <= 26; ++code) {
    const QChar letter = QChar(u'a' + code - 1);
    ok = Save(LetterCard(letter, letters), dir,
              QStringLiteral("tiles/tile%1.png").arg(code, 2, 10, QLatin1Char('0'))) && ok;
  }
  ok = Save(PausePicture(), dir, QStringLiteral("pause.png")) && ok;
  ok = Save(Icon(Face("DejaVu Sans", true)), dir, QStringLiteral("icon.png")) && ok;
  ok = SaveThemeIcons(dir, Face("DejaVu Sans", true)) && ok;
  return ok ? 0 : 1;
}
