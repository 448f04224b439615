#pragma once

class QApplication;

namespace tessolin::ui {

// Every window of the program carries the X window class "tessolin" / "Tessolin", as the
// desktop entry's StartupWMClass names it. Qt would take the class from the application's
// name, whose Chinese the field's Latin-1 cannot hold.
void KeepWindowClass(QApplication& app);

}  // namespace tessolin::ui
