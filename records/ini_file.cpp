#include "records/ini_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

#include "records/records.h"

// The file's structure (line ends, blanks, '=', ';', '#', quotes and a leading '[') is found
// in the raw bytes: all of them lie below 0x40, where GBK has no second bytes, so a split
// there never cuts a character. Everything else — section names with their closing ']',
// key names, values — is looked at only after decoding, since GBK second bytes include
// ']', '[' and the ASCII letters.

namespace {

constexpr char kEncoding[] = "GBK";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

struct Line {
  qsizetype begin = 0;  // first byte
  qsizetype end = 0;    // one past the content, before the line end
  qsizetype next = 0;   // first byte of the following line
  bool Terminated() const { return next > end; }
};

enum class LineKind { kOther, kSection, kKey };

struct Entry {
  Line line;
  LineKind kind = LineKind::kOther;
  bool blank = false;
  QString section;                          // kSection: the name, trimmed
  qsizetype keyBegin = 0, keyEnd = 0;       // kKey: the name's bytes, trimmed
  qsizetype equals = 0;                     // kKey: the first '='
  qsizetype valueBegin = 0, valueEnd = 0;   // kKey: the value's bytes, trimmed
};

class Scanner {
 public:
  explicit Scanner(const QByteArray& bytes)
      : bytes_(bytes), decoder_(kEncoding, QStringConverter::Flag::Stateless) {}

  bool Next(Entry& e) {
    const qsizetype size = bytes_.size();
    if (pos_ >= size) return false;
    const char* data = bytes_.constData();
    e = Entry{};
    e.line.begin = pos_;
    qsizetype i = pos_;
    while (i < size && data[i] != '\r' && data[i] != '\n') ++i;
    e.line.end = i;
    if (i < size) i += (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ? 2 : 1;
    e.line.next = i;
    pos_ = i;
    Classify(e);
    return true;
  }

  QString Decode(qsizetype begin, qsizetype end) {
    return decoder_.decode(QByteArrayView(bytes_.constData() + begin, end - begin));
  }

  QString KeyName(const Entry& e) { return Decode(e.keyBegin, e.keyEnd); }

  QString Value(const Entry& e) {
    qsizetype begin = e.valueBegin, end = e.valueEnd;
    const char first = begin < end ? bytes_[begin] : '\0';
    if (end - begin >= 2 && (first == '"' || first == '\'') && bytes_[end - 1] == first) {
      ++begin;
      --end;
    }
    QString value = Decode(begin, end);
    if (value.size() > kMaxProfileValue) value.truncate(kMaxProfileValue);
    return value;
  }

 private:
  void Trim(qsizetype& begin, qsizetype& end) const {
    while (begin < end && IsBlank(bytes_[begin])) ++begin;
    while (end > begin && IsBlank(bytes_[end - 1])) --end;
  }

  void Classify(Entry& e) {
    qsizetype begin = e.line.begin, end = e.line.end;
    Trim(begin, end);
    if (begin == end) {
      e.blank = true;
      return;
    }
    const char first = bytes_[begin];
    if (first == ';' || first == '#') return;
    if (first == '[') {
      const QString inside = Decode(begin + 1, end);
      const qsizetype close = inside.lastIndexOf(u']');
      if (close < 0) return;  // an unclosed bracket opens nothing and sets nothing
      e.kind = LineKind::kSection;
      qsizetype b = 0, t = close;
      while (b < t && IsBlank(inside[b])) ++b;
      while (t > b && IsBlank(inside[t - 1])) --t;
      e.section = inside.mid(b, t - b);
      return;
    }
    const char* const data = bytes_.constData();
    const qsizetype equals = std::find(data + begin, data + end, '=') - data;
    if (equals == end) return;
    e.kind = LineKind::kKey;
    e.equals = equals;
    e.keyBegin = begin;
    e.keyEnd = equals;
    Trim(e.keyBegin, e.keyEnd);
    e.valueBegin = equals + 1;
    e.valueEnd = end;
    Trim(e.valueBegin, e.valueEnd);
  }

  const QByteArray& bytes_;
  QStringDecoder decoder_;
  qsizetype pos_ = 0;
};

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

std::optional<QByteArray> ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

QByteArray Encode(const QString& text) {
  QStringEncoder encoder(kEncoding);
  return encoder.encode(text);
}

QByteArray LineEndOf(const QByteArray& bytes) {
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') return "\n";
    if (bytes[i] == '\r') return (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? "\r\n" : "\r";
  }
  return "\n";
}

// A line break would split the line and leave half the value as a line of its own.
// Blanks at either end, or a matching pair of quotes around it, would be eaten by the
// reader, so such a value goes inside one more pair of quotes.
QString StoredForm(std::string_view value) {
  QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
  text.replace(u'\r', u' ').replace(u'\n', u' ');
  if (text.isEmpty()) return text;
  const QChar first = text.front(), last = text.back();
  const bool quoted = text.size() >= 2 && (first == u'"' || first == u'\'') && last == first;
  if (IsBlank(first) || IsBlank(last) || quoted) return u'"' + text + u'"';
  return text;
}

[[noreturn]] void Refuse(const QString& path) {
  throw RecordWriteError("Unable to write to " + path.toStdString());
}

// The permission bits are checked as well as the system's answer, because a program run
// by the superuser is never refused by the system, yet a read-only file or folder must stay
// untouched.
void SaveBytes(const QString& path, const QByteArray& data) {
  constexpr QFileDevice::Permissions kAnyWrite =
      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir() || !folder.isWritable() || !(folder.permissions() & kAnyWrite)) Refuse(path);
  if (file.exists() && (!file.isWritable() || !(file.permissions() & kAnyWrite))) Refuse(path);
  // The new contents go to a file beside the old one and replace it only when complete.
  // Unbuffered, so that a short write shows in write()'s count: an error met while the
  // save file flushes its buffer at commit would not stop it from replacing the old file.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Refuse(path);
  if (out.write(data) != data.size() || !out.flush()) {
    out.cancelWriting();
    Refuse(path);
  }
  if (!out.commit()) Refuse(path);
}

}  // namespace

IniFile::IniFile(const std::string& path)
    : path_(QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString()) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& def) const {
  const std::optional<QByteArray> bytes = ReadBytes(QString::fromStdString(path_));
  if (!bytes) return def;
  const QString wantSection = QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size()));
  const QString wantKey = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  Scanner scanner(*bytes);
  bool inSection = false;
  for (Entry e; scanner.Next(e);) {
    if (e.kind == LineKind::kSection) {
      if (inSection) break;  // only the first matching section counts
      inSection = SameName(e.section, wantSection);
    } else if (e.kind == LineKind::kKey && inSection && SameName(scanner.KeyName(e), wantKey)) {
      return scanner.Value(e).toStdString();
    }
  }
  return def;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const {
  return ParseProfileInteger(ReadString(section, key, std::string()), def);
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  const std::optional<QByteArray> bytes = ReadBytes(QString::fromStdString(path_));
  if (!bytes) return names;
  Scanner scanner(*bytes);
  for (Entry e; scanner.Next(e);) {
    if (e.kind == LineKind::kSection) names.push_back(e.section.toStdString());
  }
  return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const std::optional<QByteArray> bytes = ReadBytes(QString::fromStdString(path_));
  if (!bytes) return keys;
  const QString wantSection = QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size()));
  Scanner scanner(*bytes);
  bool inSection = false;
  for (Entry e; scanner.Next(e);) {
    if (e.kind == LineKind::kSection) {
      if (inSection) break;
      inSection = SameName(e.section, wantSection);
    } else if (e.kind == LineKind::kKey && inSection) {
      keys.push_back(scanner.KeyName(e).toStdString());
    }
  }
  return keys;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const QString path = QString::fromStdString(path_);
  QByteArray old;
  if (QFileInfo::exists(path)) {
    // Writing over a file that could not be read would lose what it holds.
    const std::optional<QByteArray> bytes = ReadBytes(path);
    if (!bytes) Refuse(path);
    old = *bytes;
  }
  const QString wantSection = QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size()));
  const QString wantKey = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  const QByteArray eol = LineEndOf(old);
  const QByteArray stored = Encode(StoredForm(value));
  const QByteArray keyLine = Encode(wantKey) + '=' + stored + eol;

  Scanner scanner(old);
  bool inSection = false;
  bool sectionFound = false;
  Line insertAfter;  // the section's header or its last key line
  bool lastLineBlank = true;
  for (Entry e; scanner.Next(e);) {
    lastLineBlank = e.blank;
    if (e.kind == LineKind::kSection) {
      if (inSection) break;
      if (!sectionFound && SameName(e.section, wantSection)) {
        inSection = sectionFound = true;
        insertAfter = e.line;
      }
    } else if (e.kind == LineKind::kKey && inSection) {
      if (SameName(scanner.KeyName(e), wantKey)) {
        qsizetype valueAt = e.equals + 1;
        while (valueAt < e.line.end && IsBlank(old[valueAt])) ++valueAt;
        SaveBytes(path, old.first(valueAt) + stored + old.sliced(e.line.end));
        return;
      }
      insertAfter = e.line;
    }
  }

  QByteArray out;
  if (sectionFound) {
    out = old.first(insertAfter.next);
    if (!insertAfter.Terminated()) out += eol;
    out += keyLine;
    out += old.sliced(insertAfter.next);
  } else {
    out = old;
    if (!old.isEmpty()) {
      if (!old.endsWith('\n') && !old.endsWith('\r')) out += eol;
      if (!lastLineBlank) out += eol;
    }
    out += '[' + Encode(wantSection) + ']' + eol + keyLine;
  }
  SaveBytes(path, out);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

std::int32_t ParseProfileInteger(std::string_view text, std::int32_t def) {
  auto hexDigit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::size_t i = 0;
  bool negative = false;
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    i = 2;
    base = 16;
  } else {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i < text.size() && text[i] == '$') {
      ++i;
      base = 16;
    }
  }
  const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  std::uint64_t magnitude = 0;
  const std::size_t digitsAt = i;
  for (; i < text.size(); ++i) {
    const int digit = base == 16 ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return def;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) return def;
  }
  if (i == digitsAt) return def;
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}
