#include "core/text.h"

#include <cstddef>

namespace tessolin::core {

namespace {
TextTranslator translator = nullptr;
}  // namespace

void SetTextTranslator(TextTranslator t) { translator = t; }

std::string Text(const char* context, const char* source) {
  return translator != nullptr ? translator(context, source) : std::string(source);
}

std::string FillText(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < args.size()) {
        filled += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    filled += text[i];
  }
  return filled;
}

}  // namespace tessolin::core
