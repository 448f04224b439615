#include "ui/tile_images.h"

#include <QString>

// Q_INIT_RESOURCE must be used outside any namespace; the library is static, so the
// resource object would otherwise be dropped by the linker.
static void InitTessolinResources() { Q_INIT_RESOURCE(tessolin); }

namespace {

void EnsureResources() {
  static const bool done = (InitTessolinResources(), true);
  (void)done;
}

}  // namespace

const TileImages& LoadTileImages() {
  EnsureResources();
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
  EnsureResources();
  return QImage(QStringLiteral(":/pause.png")).convertToFormat(QImage::Format_RGB32);
}

QIcon ProgramIcon() {
  EnsureResources();
  return QIcon(QStringLiteral(":/icon.png"));
}
