#pragma once

#include <QChar>
#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

#include "records/gbk_decoder.h"

// The pieces a profile file is read in: its lines, what kind each is, section and key names
// and the values they hold.
//
// The file's structure (line ends, blanks, '=', ';', '#', quotes and a leading '[') is found
// in the raw bytes: all of them lie below 0x40, where GBK has no second bytes, so a split
// there never cuts a character. Everything else — section names with their closing ']',
// key names, values — is looked at as text, since GBK second bytes include ']', '[' and
// the ASCII letters; bytes below 0x80 alone are the same as text, so those are compared
// as they stand.
namespace tessolin::records::ini {

inline constexpr char kEncoding[] = "GBK";

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trimmed(std::string_view s);
QString Trimmed(const QString& s);
QString Utf8(std::string_view text);

struct Line {
  std::size_t begin = 0;  // first byte
  std::size_t end = 0;    // one past the content, before the line end
  std::size_t next = 0;   // first byte of the following line
  bool Terminated() const { return next > end; }
};

// Lines are mostly short: the first bytes are looked at one by one, and only a longer
// stretch goes to memchr, whose call costs more than a short line.
inline constexpr std::size_t kShortStretch = 64;

// The first '\r' or '\n' from `from`, or the size.
std::size_t LineEndFrom(std::string_view bytes, std::size_t from);
// The line that starts at `begin`; a "\r\n" ends it as one line end.
Line LineAt(std::string_view bytes, std::size_t begin);

enum class LineKind { kOther, kBlank, kSection, kKey };

struct KeyLine {
  std::string_view key;    // the name's bytes, trimmed
  std::size_t equals = 0;  // the first '='
  std::string_view value;  // the value's bytes, trimmed
};

// The name in a section line, given the bytes after its '['; nothing without a ']', since
// an unclosed bracket opens nothing and sets nothing.
struct SectionName {
  bool ascii = false;
  std::string_view bytes;  // when ascii
  QString text;            // otherwise
};
std::optional<SectionName> SectionIn(std::string_view inside, GbkDecoder& text);

// What `line` is; a key line's parts go to `key`, a section line's bytes after its '[' to
// `sectionInside`.
LineKind Classify(std::string_view bytes, const Line& line, KeyLine& key, std::string_view& sectionInside);

// A wanted section or key name, matched against names spelled in the file.
class Wanted {
 public:
  explicit Wanted(std::string_view utf8);

  bool Matches(std::string_view spelled, GbkDecoder& text) const;
  bool Matches(const SectionName& name, GbkDecoder& text) const;
  bool Matches(const QString& spelled) const { return spelled.compare(text_, Qt::CaseInsensitive) == 0; }
  std::string_view Utf8Name() const { return utf8_; }

 private:
  bool SameAscii(std::string_view spelled) const;

  std::string_view utf8_;
  QString text_;
  bool ascii_;
};

// A key line's value as text: one pair of quotes around it taken off, at most
// kMaxProfileValue characters.
QString ValueText(std::string_view value, GbkDecoder& text);

}  // namespace tessolin::records::ini
