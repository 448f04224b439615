#pragma once

#include <QString>

class QApplication;

namespace tessolin::ui {

// The skin "Good": one look for every window of the program, menus and dialogs included.
// It is scoped to the standard controls, so the board picture, the labels and the time bar
// keep painting themselves.
QString GoodSkinStyleSheet();
void ApplyGoodSkin(QApplication& app);

}  // namespace tessolin::ui
