#include "ui/tile_images.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QWidget>

#include "ui/tile_art.h"

namespace tessolin::ui {

// The designs know no board, so they count their cards themselves.
static_assert(kCardCount == kTileImageCount);

namespace {

// The window icon's own size; the theme's 32 is a different drawing of it.
constexpr int kIconSize = 32;

// Read only when a scaled screen needs them; an unscaled one uses the pictures alone.
const TileOutlines& Outlines() {
  static const TileOutlines outlines = [] {
    TileOutlines loaded;
    QFile file(QStringLiteral(":/outlines.dat"));
    if (file.open(QIODevice::ReadOnly)) LoadOutlines(file.readAll(), loaded);
    return loaded;
  }();
  return outlines;
}

}  // namespace

const QImage& TileImages::Card(int code, QSize size) const {
  static const QImage none;
  if (code < 0 || code >= kTileImageCount) return none;
  if (size == QSize(kCardWidth, kCardHeight)) return (*this)[code];
  QImage& card = drawn_[{size.width(), size.height()}][static_cast<std::size_t>(code)];
  if (card.isNull() && !size.isEmpty()) {
    card = DrawCard(Outlines().Letters[static_cast<std::size_t>(code)], size)
               .convertToFormat(QImage::Format_RGB32);
  }
  return card;
}

const TileImages& LoadTileImages() {
  static const TileImages images = [] {
    std::array<QImage, kTileImageCount> loaded;
    for (int code = 0; code < kTileImageCount; ++code) {
      const QString path = QStringLiteral(":/tiles/tile%1.png").arg(code, 2, 10, QLatin1Char('0'));
      loaded[static_cast<std::size_t>(code)] = QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    return TileImages(loaded);
  }();
  return images;
}

QImage LoadPausePicture() {
  return QImage(QStringLiteral(":/pause.png")).convertToFormat(QImage::Format_RGB32);
}

QImage PausePictureAt(qreal ratio) {
  if (ratio == 1.0) return LoadPausePicture();
  const QSize size(qRound(kPauseWidth * ratio), qRound(kPauseHeight * ratio));
  QImage picture = DrawPause(Outlines().Pause, size).convertToFormat(QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

QIcon EmbeddedIcon() {
  QIcon icon(QStringLiteral(":/icon.png"));
  // The desktop theme's sizes too, each drawn for its size; the window's own 32 stays. Named
  // by the build rather than looked for: a search through the resources would cost the start.
  for (const int side : {TESSOLIN_ICON_SIDES}) {
    if (side != kIconSize)
      icon.addFile(QStringLiteral(":/program-icon/%1x%1/apps/" TESSOLIN_APP_ID ".png").arg(side), QSize(side, side));
  }
  return icon;
}

QIcon ProgramIcon() {
  // The installed theme icon, with every size it comes in, lets the window manager and the
  // task switcher each show the size they draw without scaling one.
  return QIcon::fromTheme(QStringLiteral(TESSOLIN_APP_ID), EmbeddedIcon());
}

namespace {

// The icon costs the first frame about a tenth of the start: looking it up in the desktop's
// theme reads the theme's index, each embedded size is a picture to read, the first picture
// read looks through Qt's image plugins, and the window hands every size to the window system.
// The window takes it, at every size, as soon as it has been painted.
class ThemeIconAfterFirstPaint : public QObject {
 public:
  explicit ThemeIconAfterFirstPaint(QWidget& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !posted_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      posted_ = true;
      // Queued, so it runs once this paint has reached the screen.
      QMetaObject::invokeMethod(
          this,
          [this] {
            qApp->removeEventFilter(this);
            window_.setWindowIcon(ProgramIcon());
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
  bool posted_ = false;
};

}  // namespace

void GiveProgramIcon(QWidget& window) { qApp->installEventFilter(new ThemeIconAfterFirstPaint(window)); }

}  // namespace tessolin::ui
