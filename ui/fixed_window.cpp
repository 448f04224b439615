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
    connect(handle, &QWindow::screenChanged, this, &FixedSizeKeeper::Follow);
  }

  // The window system keeps a window's size in device pixels when it changes screens; Qt
  // repeats the size hints only when the logical size changes, which it does not here.
  void Follow() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr) return;
    const qreal ratio = handle->devicePixelRatio();
    if (ratio == ratio_) return;
    ratio_ = ratio;
    const QSize size = window_.size();
    handle->setMinimumSize(size);
    handle->setMaximumSize(size);
    handle->resize(size);
  }

  void RefuseLargerStates() {
    const Qt::WindowStates state = window_.windowState();
    const Qt::WindowStates larger = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (state & larger) window_.setWindowState(state & ~larger);
  }

  QWidget& window_;
  QWindow* watched_ = nullptr;
  qreal ratio_ = 1;
};

}  // namespace

void KeepFixedSize(QWidget& window) { new FixedSizeKeeper(window); }

}  // namespace tessolin::ui
