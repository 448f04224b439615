#pragma once

#include <functional>

class QObject;
class QWidget;

namespace tessolin::ui {

// Calls `then` each time the window goes out of the player's sight: hidden, minimised, or
// no longer exposed on the screen, as a window manager leaves a shaded window or one on
// another workspace. Losing the focus is not going out of sight. The watch is the window's
// child; a window that must not run `then` while it goes away deletes the watch first.
QObject* WhenOutOfSight(QWidget& window, std::function<void()> then);

}  // namespace tessolin::ui
