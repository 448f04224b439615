#pragma once

#include <QPalette>
#include <QString>

class QApplication;

namespace tessolin::ui {

// The skin "Good": one look for every window of the program, menus and dialogs included: a
// style that draws the menu bar, and a style sheet for menus and the controls of dialogs.
// It is scoped to the standard controls, so the board picture, the labels and the time bar
// keep painting themselves.
QString GoodSkinStyleSheet();
// The skin's colours, every role in every group.
const QPalette& GoodSkinPalette();
void ApplyGoodSkin(QApplication& app);
// The same for a program about to show its first window: the style at once, the style sheet
// once a window has been painted, so that its machinery does not delay the first frame.
void ApplyGoodSkinFromFirstPaint(QApplication& app);

}  // namespace tessolin::ui
