#pragma once

#include <QString>

class QWidget;

namespace tessolin::ui {

// The window's modal boxes, each run in its own event loop. A box that opens while the
// player is in another program, or with the window minimised, calls for the player first.

// The plain message box: the program's title as its caption, no icon, the text, one "OK".
void ShowPlainBox(QWidget* window, const QString& text);
// The information box with Yes and No; true only for Yes.
bool AskYesNoBox(QWidget* window, const QString& title, const QString& text);
// Has the desktop call for the player when the window is out of their sight.
void AskForAttention(QWidget* window);

}  // namespace tessolin::ui
