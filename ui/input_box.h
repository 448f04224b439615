#pragma once

#include <QString>

class QWidget;

namespace tessolin::ui {

// Longest name the entry field takes, in bytes of GBK.
inline constexpr int kInputBoxMaxBytes = 255;
// Shown at the field for a moment when a character cannot go into the record file.
QString UnstorableNote();

// A modal box with the caption, the prompt, an empty entry field, OK and Cancel. The field
// takes only characters GBK can store, at most kInputBoxMaxBytes of them in GBK bytes:
// of a longer paste the longest start that fits, and a character it cannot store is left
// out with UnstorableNote() at the field.
// OK gives the text typed; Cancel or closing the box gives the empty text.
// Object names: "InputBox", "InputBoxPrompt", "InputBoxEdit", "InputBoxOk", "InputBoxCancel".
QString InputBox(QWidget* parent, const QString& caption, const QString& prompt);

}  // namespace tessolin::ui
