#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The texts the player reads are written in the game's own language, Simplified Chinese in
// UTF-8, each under a context that lupdate files it by (translations/). The window hands in
// Qt's translator at start; until it does, as in the tests of the rules and the flow, every
// text stays byte for byte as written.

// Marks a text kept in a table, for Text to turn when it is shown.
#define TESSOLIN_TEXT_NOOP(context, text) text

namespace tessolin::core {

using TextTranslator = std::string (*)(const char* context, const char* source);

// A null translator brings back the texts as written.
void SetTextTranslator(TextTranslator translator);

// The player's form of `source`, filed under `context`.
std::string Text(const char* context, const char* source);

// `text` with %1 to %9 replaced by `args` in turn: a translation may order them otherwise.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace tessolin::core
