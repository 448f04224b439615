#pragma once

#include <functional>

class QWidget;

namespace tessolin::ui {

// Calls `then` each time the window goes out of the player's sight: hidden, minimised, or
// no longer exposed on the screen, as a window manager leaves a shaded window or one on
// another workspace. Losing the focus is not going out of sight.
void WhenOutOfSight(QWidget& window, std::function<void()> then);

}  // namespace tessolin::ui
