#include "ui/tile_images.h"

#include <QString>

namespace tessolin::ui {

const TileImages& LoadTileImages() {
  static const TileImages images = [] {
    TileImages loaded;
    for (int code = 0; code < kTileImageCount; ++code) {
      const QString path = QStringLiteral(":/tiles/tile%1.png").arg(code, 2, 10, QLatin1Char('0'));
      loaded[code] = QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    return loaded;
  }();
  return images;
}

QImage LoadPausePicture() {
  return QImage(QStringLiteral(":/pause.png")).convertToFormat(QImage::Format_RGB32);
}

QIcon ProgramIcon() {
  return QIcon(QStringLiteral(":/icon.png"));
}

}  // namespace tessolin::ui
