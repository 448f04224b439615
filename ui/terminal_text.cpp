#include "ui/terminal_text.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tessolin::ui {

namespace {

// The locale's encoding, or nothing where it is UTF-8 or plain ASCII.
std::string OtherEncoding() {
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return std::string();
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968" || codeset.empty()) return std::string();
  return codeset;
}

// `bytes` from one encoding to another; nothing when the system cannot.
bool Convert(const std::string& to, const std::string& from, const std::string& bytes, std::string& out) {
  const iconv_t converter = iconv_open(to.c_str(), from.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> buffer(bytes.size() * 4 + 16);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* put = buffer.data();
  std::size_t outLeft = buffer.size();
  const bool done = iconv(converter, &in, &inLeft, &put, &outLeft) != static_cast<std::size_t>(-1) &&
                    iconv(converter, nullptr, nullptr, &put, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  if (!done) return false;
  out.assign(buffer.data(), static_cast<std::size_t>(put - buffer.data()));
  return true;
}

}  // namespace

std::string ToTerminal(const QString& text) {
  const std::string utf8 = text.toStdString();
  const std::string encoding = OtherEncoding();
  std::string out;
  // A character the locale's encoding lacks is written as the nearest it has.
  if (encoding.empty() || !Convert(encoding + "//TRANSLIT", "UTF-8", utf8, out)) return utf8;
  return out;
}

QString FromTerminal(const char* bytes) {
  const std::string encoding = OtherEncoding();
  std::string utf8;
  if (encoding.empty() || !Convert("UTF-8", encoding, bytes, utf8)) return QString::fromUtf8(bytes);
  return QString::fromStdString(utf8);
}

void PrintToTerminal(const QString& text, std::FILE* stream) {
  std::fputs(ToTerminal(text).c_str(), stream);
  std::fflush(stream);
}

}  // namespace tessolin::ui
