#pragma once

#include <cstdio>
#include <string>

#include <QString>

namespace tessolin::ui {

// Text for and from a terminal in the encoding of the player's locale (LC_ALL, LC_CTYPE,
// LANG), as the other programs there write and read it: Qt takes every locale for UTF-8.
// The C locale, whose encoding is plain ASCII, is taken for UTF-8 too, as terminals are.
std::string ToTerminal(const QString& text);
QString FromTerminal(const char* bytes);
void PrintToTerminal(const QString& text, std::FILE* stream);

}  // namespace tessolin::ui
