#pragma once

#include <QString>

class QMessageBox;

namespace tessolin::ui {

// The narrowest a window may be for a window manager to show its whole caption: the caption
// in the title font, and room for three frame buttons on either side of it, since many
// managers centre the caption over the whole frame.
int CaptionRoom(const QString& caption);

// Widens a box to the room its caption needs; a text that needs more still has it.
void KeepCaptionWhole(QMessageBox& box);

}  // namespace tessolin::ui
