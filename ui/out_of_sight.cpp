#include "ui/out_of_sight.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <string>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace tessolin::ui {

namespace {

constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;

// Whether the window manager of an X display has the window out of sight: iconic by ICCCM
// (a window manager may say so of a shaded window or one on another workspace) or shaded
// or hidden by its EWMH state. Qt sees only minimising, and only with the hidden state.
class XWindowState {
 public:
  // Asks for the names' atoms without waiting for them, which would cost the start a round
  // trip to the server each.
  void Ask(xcb_connection_t* x) {
    if (asked_) return;
    asked_ = true;
    for (std::size_t i = 0; i < std::size(kNames); ++i)
      cookies_[i] = xcb_intern_atom(x, 1, static_cast<std::uint16_t>(std::char_traits<char>::length(kNames[i])),
                                    kNames[i]);
  }

  bool Watched(xcb_connection_t* x, xcb_atom_t atom) {
    Resolve(x);
    return atom == atoms_[kWmState] || atom == atoms_[kNetWmState];
  }

  bool OutOfSight(xcb_connection_t* x, xcb_window_t window) {
    Resolve(x);
    bool out = false;
    ForEachValue(x, window, atoms_[kWmState], atoms_[kWmState], [&](std::uint32_t value, int index) {
      if (index == 0 && value == kIconicState) out = true;
    });
    ForEachValue(x, window, atoms_[kNetWmState], XCB_ATOM_ATOM, [&](std::uint32_t atom, int) {
      if (atom == atoms_[kShaded] || atom == atoms_[kHidden]) out = true;
    });
    return out;
  }

 private:
  static constexpr std::uint32_t kIconicState = 3;
  enum { kWmState, kNetWmState, kShaded, kHidden };
  static constexpr const char* kNames[] = {"WM_STATE", "_NET_WM_STATE", "_NET_WM_STATE_SHADED",
                                           "_NET_WM_STATE_HIDDEN"};

  void Resolve(xcb_connection_t* x) {
    if (!asked_ || resolved_) return;
    resolved_ = true;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x, cookies_[i], nullptr);
      if (reply != nullptr) atoms_[i] = reply->atom;
      std::free(reply);
    }
  }

  template <typename Visit>
  static void ForEachValue(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                           Visit visit) {
    if (property == kNoAtom) return;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, property, type, 0, 64), nullptr);
    if (reply == nullptr) return;
    if (reply->format == 32) {
      const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      const int count = xcb_get_property_value_length(reply) / 4;
      for (int i = 0; i < count; ++i) visit(values[i], i);
    }
    std::free(reply);
  }

  bool asked_ = false;
  bool resolved_ = false;
  xcb_intern_atom_cookie_t cookies_[std::size(kNames)] = {};
  xcb_atom_t atoms_[std::size(kNames)] = {kNoAtom, kNoAtom, kNoAtom, kNoAtom};
};

class SightWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  SightWatch(QWidget& window, std::function<void()> then)
      : QObject(&window), window_(window), then_(std::move(then)) {
    window.installEventFilter(this);
    // Only on X itself: another platform may hold an X connection of its own beside its windows.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 != nullptr && x11->connection() != nullptr) {
      x_ = x11->connection();
      QCoreApplication::instance()->installNativeEventFilter(this);
    }
  }
  ~SightWatch() override {
    if (x_ != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || handle_ == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window == handle_->winId() && xState_.Watched(x_, change->atom)) Later(&SightWatch::CheckX);
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_) {
      if (event->type() == QEvent::Show) WatchHandle();
      const bool unseen = event->type() == QEvent::Hide ||
                          (event->type() == QEvent::WindowStateChange && window_.isMinimized());
      if (unseen) Tell();
    } else if (watched == handle_ && event->type() == QEvent::Expose) {
      // A window manager may unmap a shaded window or one on another workspace, which the
      // window learns only as an exposure of nothing.
      Later(&SightWatch::CheckExposed);
    }
    return false;
  }

 private:
  // Once the window has taken the event in.
  void Later(void (SightWatch::*check)()) {
    QMetaObject::invokeMethod(this, [this, check] { (this->*check)(); }, Qt::QueuedConnection);
  }

  void CheckExposed() {
    if (handle_ != nullptr && window_.isVisible() && !handle_->isExposed()) Tell();
  }

  void CheckX() {
    if (handle_ != nullptr && window_.isVisible() &&
        xState_.OutOfSight(x_, static_cast<xcb_window_t>(handle_->winId())))
      Tell();
  }

  void WatchHandle() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr || handle == handle_) return;
    if (handle_ != nullptr) handle_->removeEventFilter(this);
    handle_ = handle;
    handle->installEventFilter(this);
    if (x_ != nullptr) xState_.Ask(x_);
  }

  void Tell() {
    if (then_) then_();
  }

  QWidget& window_;
  std::function<void()> then_;
  QWindow* handle_ = nullptr;
  xcb_connection_t* x_ = nullptr;
  XWindowState xState_;
};

}  // namespace

QObject* WhenOutOfSight(QWidget& window, std::function<void()> then) {
  return new SightWatch(window, std::move(then));
}

}  // namespace tessolin::ui
