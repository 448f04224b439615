#include "ui/fixed_window.h"

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tessolin::ui {

namespace {

class FixedSizeKeeper : public QObject {
 public:
  explicit FixedSizeKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show) Watch();
    if (event->type() == QEvent::WindowStateChange) RefuseLargerStates();
    return false;
  }

 private:
  void Watch() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr || handle == watched_) return;
    watched_ = handle;
    ratio_ = handle->devicePixelRatio();
    connect(handle, &QWindow::screenChanged, this, &FixedSizeKeeper::WatchScreen);
    WatchScreen(handle->screen());
  }

  // A screen's scale may change too, as its dots per inch do.
  void WatchScreen(QScreen* screen) {
    disconnect(screenWatch_);
    if (screen != nullptr)
      screenWatch_ = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &FixedSizeKeeper::Follow);
    Follow();
  }

  // The window system keeps a window's size in device pixels when it changes screens, and Qt
  // sends the size hints again only when the logical size changes, which it does not here.
  // Resizing the native window to the same logical size sends both in the new device pixels.
  void Follow() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr) return;
    const qreal ratio = handle->devicePixelRatio();
    if (ratio == ratio_) return;
    ratio_ = ratio;
    handle->resize(window_.size());
  }

  void RefuseLargerStates() {
    const Qt::WindowStates state = window_.windowState();
    const Qt::WindowStates larger = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (state & larger) window_.setWindowState(state & ~larger);
  }

  QWidget& window_;
  QWindow* watched_ = nullptr;
  QMetaObject::Connection screenWatch_;
  qreal ratio_ = 1;
};

}  // namespace

void KeepFixedSize(QWidget& window) { new FixedSizeKeeper(window); }

}  // namespace tessolin::ui
