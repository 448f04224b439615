#pragma once

class QWidget;

namespace tessolin::ui {

// A window of one fixed logical size wherever it is shown. Moved to a screen of another
// scale, it takes that size again in the new screen's device pixels, size hints included,
// rather than keeping the device size it had; asked by the window system to fill the screen
// or be maximised, it stays as it is. Installed once on the window before it is shown.
void KeepFixedSize(QWidget& window);

}  // namespace tessolin::ui
