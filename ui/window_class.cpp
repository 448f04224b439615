#include "ui/window_class.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <xcb/xcb.h>

namespace tessolin::ui {

namespace {

// Set when a window is shown, after Qt has made it and before it is mapped, when a window
// manager reads it.
class WindowClassKeeper : public QObject {
 public:
  WindowClassKeeper(QApplication& app, xcb_connection_t* x) : QObject(&app), x_(x) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || widget->internalWinId() == 0) return false;
    static constexpr char kClass[] = "tessolin\0Tessolin";  // instance and class, each ended by a zero
    xcb_change_property(x_, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(widget->internalWinId()),
                        XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
    return false;
  }

 private:
  xcb_connection_t* x_;
};

}  // namespace

void KeepWindowClass(QApplication& app) {
  // Only on X itself: another platform may hold an X connection of its own beside its windows.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  if (x11 != nullptr && x11->connection() != nullptr)
    app.installEventFilter(new WindowClassKeeper(app, x11->connection()));
}

}  // namespace tessolin::ui
