#include "records/ini_lines.h"

#include <algorithm>
#include <cstring>

#include "records/ini_file.h"

namespace tessolin::records::ini {

namespace {

// The first `c` from `from`, or the size.
std::size_t FindFrom(std::string_view bytes, std::size_t from, char c) {
  const std::size_t size = bytes.size();
  const std::size_t near = std::min(size, from + kShortStretch);
  for (std::size_t i = from; i < near; ++i) {
    if (bytes[i] == c) return i;
  }
  if (near == size) return size;
  const void* found = std::memchr(bytes.data() + near, c, size - near);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data()) : size;
}

}  // namespace

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

QString Trimmed(const QString& s) {
  qsizetype b = 0, t = s.size();
  while (b < t && IsBlank(s[b])) ++b;
  while (t > b && IsBlank(s[t - 1])) --t;
  return s.mid(b, t - b);
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The first '\r' or '\n' from `from`, or the size.
std::size_t LineEndFrom(std::string_view bytes, std::size_t from) {
  const std::size_t size = bytes.size();
  const std::size_t near = std::min(size, from + kShortStretch);
  for (std::size_t i = from; i < near; ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r') return i;
  }
  if (near == size) return size;
  const std::size_t lf = FindFrom(bytes, near, '\n');
  const void* cr = std::memchr(bytes.data() + near, '\r', lf - near);
  return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data()) : lf;
}

Line LineAt(std::string_view bytes, std::size_t begin) {
  Line line;
  line.begin = begin;
  line.end = LineEndFrom(bytes, begin);
  std::size_t i = line.end;
  if (i < bytes.size()) {
    const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    i += crlf ? 2u : 1u;
  }
  line.next = i;
  return line;
}

std::optional<SectionName> SectionIn(std::string_view inside, GbkDecoder& text) {
  SectionName name;
  if (IsAscii(inside)) {
    const std::size_t close = inside.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    name.ascii = true;
    name.bytes = Trimmed(inside.substr(0, close));
    return name;
  }
  const QString decoded = text.Decode(inside);
  const qsizetype close = decoded.lastIndexOf(u']');
  if (close < 0) return std::nullopt;
  name.text = Trimmed(decoded.first(close));
  return name;
}

LineKind Classify(std::string_view bytes, const Line& line, KeyLine& key, std::string_view& sectionInside) {
  const std::string_view content = Trimmed(bytes.substr(line.begin, line.end - line.begin));
  if (content.empty()) return LineKind::kBlank;
  const char first = content.front();
  if (first == ';' || first == '#') return LineKind::kOther;
  if (first == '[') {
    sectionInside = content.substr(1);
    return LineKind::kSection;
  }
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) return LineKind::kOther;
  key.key = Trimmed(content.substr(0, equals));
  key.equals = static_cast<std::size_t>(content.data() - bytes.data()) + equals;
  key.value = Trimmed(content.substr(equals + 1));
  return LineKind::kKey;
}

Wanted::Wanted(std::string_view utf8) : utf8_(utf8), text_(Utf8(utf8)), ascii_(IsAscii(utf8)) {}

bool Wanted::Matches(std::string_view spelled, GbkDecoder& text) const {
  if (ascii_ && IsAscii(spelled)) return SameAscii(spelled);
  return Matches(text.Decode(spelled));
}

bool Wanted::Matches(const SectionName& name, GbkDecoder& text) const {
  if (name.ascii) return Matches(name.bytes, text);
  return Matches(name.text);
}

bool Wanted::SameAscii(std::string_view spelled) const {
  if (spelled.size() != utf8_.size()) return false;
  for (std::size_t i = 0; i < spelled.size(); ++i) {
    if (Lower(spelled[i]) != Lower(utf8_[i])) return false;
  }
  return true;
}

QString ValueText(std::string_view value, GbkDecoder& text) {
  const char first = value.empty() ? '\0' : value.front();
  if (value.size() >= 2 && (first == '"' || first == '\'') && value.back() == first) {
    value = value.substr(1, value.size() - 2);
  }
  // GBK gives at least one character for every four bytes, so the bytes beyond these
  // could only add characters that are cut off anyway.
  value = value.substr(0, 4 * (static_cast<std::size_t>(kMaxProfileValue) + 1));
  QString decoded = text.Decode(value);
  if (decoded.size() > kMaxProfileValue) decoded.truncate(kMaxProfileValue);
  return decoded;
}

}  // namespace tessolin::records::ini
