#include "records/ini_file.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>

#include "records/gbk_decoder.h"
#include "records/ini_lines.h"
#include "records/ini_scan.h"
#include "records/records.h"
#include "records/safe_file.h"

namespace tessolin::records {

using namespace ini;

namespace {

QByteArray Encode(const QString& text) {
  QStringEncoder encoder(kEncoding);
  return encoder.encode(text);
}

std::string_view LineEndOf(std::string_view bytes) {
  const std::size_t i = LineEndFrom(bytes, 0);
  if (i == bytes.size()) return "\n";
  if (bytes[i] == '\n') return "\n";
  return (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? "\r\n" : "\r";
}

bool LastLineBlank(std::string_view bytes) {
  std::size_t end = bytes.size();
  if (end > 0 && bytes[end - 1] == '\n') {
    --end;
    if (end > 0 && bytes[end - 1] == '\r') --end;
  } else if (end > 0 && bytes[end - 1] == '\r') {
    --end;
  }
  std::size_t begin = end;
  while (begin > 0 && bytes[begin - 1] != '\n' && bytes[begin - 1] != '\r') --begin;
  return Trimmed(bytes.substr(begin, end - begin)).empty();
}

// A line break would split the line and leave half the value as a line of its own.
// Blanks at either end, or a matching pair of quotes around it, would be eaten by the
// reader, so such a value goes inside one more pair of quotes.
QString StoredForm(std::string_view value) {
  QString text = Utf8(value);
  text.replace(u'\r', u' ').replace(u'\n', u' ');
  if (text.isEmpty()) return text;
  const QChar first = text.front(), last = text.back();
  const bool quoted = text.size() >= 2 && (first == u'"' || first == u'\'') && last == first;
  if (IsBlank(first) || IsBlank(last) || quoted) return u'"' + text + u'"';
  return text;
}

std::string AbsolutePath(const std::string& path) {
  if (path.starts_with('/')) return path;
  std::string cwd(256, '\0');
  while (getcwd(cwd.data(), cwd.size()) == nullptr) {
    if (errno != ERANGE) return path;
    cwd.resize(cwd.size() * 2);
  }
  cwd.resize(std::strlen(cwd.c_str()));
  return (cwd == "/" ? "" : cwd) + "/" + path;
}

// The new file: the old bytes with each written value in place, new keys after their
// section's last key and new sections at the end, as writing them one by one would give.
class Rewrite {
 public:
  Rewrite(const KeyScan& scan, const ProfileValues& values, std::span<const ProfileKey> keys) {
    const std::string_view old = scan.Bytes();
    const std::string_view eol = LineEndOf(old);
    // The last value given for a slot is the one that stays, in the place of the first.
    std::vector<const std::string*> stored(scan.Slots().size(), nullptr);
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (!values[k]) continue;
      const auto slot = static_cast<std::size_t>(scan.SlotOf(k));
      if (!stored[slot]) order.push_back(k);
      stored[slot] = &Own(Encode(StoredForm(*values[k])).toStdString());
    }

    struct Edit {
      std::size_t from, to;  // the old bytes it stands for
      std::string_view text;
    };
    std::vector<Edit> edits;
    std::vector<std::vector<std::size_t>> appended(scan.Sections().size());
    std::vector<int> sectionOrder;
    std::vector<bool> headerEnded(scan.Sections().size(), false);
    bool insertedAtEnd = false;
    for (std::size_t k : order) {
      const auto slotIndex = static_cast<std::size_t>(scan.SlotOf(k));
      const KeyScan::Slot& slot = scan.Slots()[slotIndex];
      const auto s = static_cast<std::size_t>(slot.section);
      const KeyScan::Section& section = scan.Sections()[s];
      const std::string& value = *stored[slotIndex];
      if (slot.found) {
        std::size_t valueAt = slot.key.equals + 1;
        while (valueAt < slot.line.end && IsBlank(old[valueAt])) ++valueAt;
        edits.push_back({valueAt, slot.line.end, value});
      } else if (section.found) {
        const std::size_t at = section.insertAfter.next;
        if (!section.insertAfter.Terminated() && !headerEnded[s]) {
          edits.push_back({at, at, eol});
          headerEnded[s] = true;
        }
        edits.push_back({at, at, KeyPart(keys[k].key)});
        edits.push_back({at, at, value});
        edits.push_back({at, at, eol});
        insertedAtEnd = insertedAtEnd || at == old.size();
      } else {
        if (appended[s].empty()) sectionOrder.push_back(static_cast<int>(s));
        appended[s].push_back(k);
      }
    }
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.from < b.from; });
    std::size_t at = 0;
    for (const Edit& e : edits) {
      parts_.push_back(old.substr(at, e.from - at));
      parts_.push_back(e.text);
      at = e.to;
    }
    parts_.push_back(old.substr(at));

    bool empty = old.empty();
    bool terminated = insertedAtEnd || old.ends_with('\n') || old.ends_with('\r');
    bool blank = !insertedAtEnd && LastLineBlank(old);
    for (int s : sectionOrder) {
      if (!empty) {
        if (!terminated) parts_.push_back(eol);
        if (!blank) parts_.push_back(eol);
      }
      const QByteArray name = Encode(Utf8(keys[appended[static_cast<std::size_t>(s)].front()].section));
      parts_.push_back("[");
      parts_.push_back(Own(name.toStdString()));
      parts_.push_back("]");
      parts_.push_back(eol);
      for (std::size_t k : appended[static_cast<std::size_t>(s)]) {
        parts_.push_back(KeyPart(keys[k].key));
        parts_.push_back(*stored[static_cast<std::size_t>(scan.SlotOf(k))]);
        parts_.push_back(eol);
      }
      empty = false;
      terminated = true;
      blank = false;
    }
  }

  std::span<const std::string_view> Parts() const { return parts_; }

 private:
  const std::string& Own(std::string text) { return owned_.emplace_back(std::move(text)); }
  // A new key line's start: the name in GBK and its '='.
  const std::string& KeyPart(std::string_view key) { return Own(Encode(Utf8(key)).toStdString() + "="); }

  std::deque<std::string> owned_;
  std::vector<std::string_view> parts_;
};

}  // namespace

IniFile::IniFile(const std::string& path) : path_(AbsolutePath(path)) {}

std::string IniFile::ShownName() const {
  // Valid UTF-8 as it stands; else GBK, as folders named on Chinese systems often are;
  // else UTF-8 with the bytes it cannot read marked.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QByteArrayView raw(path_.data(), static_cast<qsizetype>(path_.size()));
  QString text = utf8.decode(raw);
  if (!utf8.hasError()) return text.toStdString();
  QStringDecoder gbk(kEncoding, QStringConverter::Flag::Stateless);
  QString fromGbk = gbk.decode(raw);
  if (!gbk.hasError()) return fromGbk.toStdString();
  return text.toStdString();
}

ProfileValues IniFile::ReadValues(std::span<const ProfileKey> keys) const {
  const std::optional<FileBytes> bytes = ReadRegularFile(path_);
  return KeyScan(bytes ? bytes->View() : std::string_view(), keys).Values();
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& def) const {
  const ProfileKey keys[] = {{section, key}};
  return ReadValues(keys).front().value_or(def);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const {
  return ParseProfileInteger(ReadString(section, key, std::string()), def);
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  const std::optional<FileBytes> bytes = ReadRegularFile(path_);
  if (!bytes) return names;
  const std::string_view view = bytes->View();
  GbkDecoder text;
  for (std::size_t pos = 0; pos < view.size();) {
    const Line line = LineAt(view, pos);
    KeyLine key;
    std::string_view inside;
    if (Classify(view, line, key, inside) == LineKind::kSection) {
      if (const std::optional<SectionName> name = SectionIn(inside, text)) {
        names.push_back(name->ascii ? std::string(name->bytes) : name->text.toStdString());
      }
    }
    pos = line.next;
  }
  return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const std::optional<FileBytes> bytes = ReadRegularFile(path_);
  if (!bytes) return keys;
  const std::string_view view = bytes->View();
  const Wanted wanted(section);
  GbkDecoder text;
  bool inSection = false;
  for (std::size_t pos = 0; pos < view.size();) {
    const Line line = LineAt(view, pos);
    pos = line.next;
    KeyLine key;
    std::string_view inside;
    const LineKind kind = Classify(view, line, key, inside);
    if (kind == LineKind::kSection) {
      const std::optional<SectionName> name = SectionIn(inside, text);
      if (!name) continue;
      if (inSection) break;  // only the first matching section counts
      inSection = wanted.Matches(*name, text);
    } else if (kind == LineKind::kKey && inSection) {
      keys.push_back(text.Decode(key.key).toStdString());
    }
  }
  return keys;
}

void IniFile::Update(std::span<const ProfileKey> keys,
                     const std::function<ProfileValues(const ProfileValues&)>& change) {
  auto refuse = [&] { throw RecordWriteError("Unable to write to " + ShownName()); };
  FileUpdate update(path_);
  if (!update.Writable()) refuse();
  KeyScan scan(update.Old(), keys);
  const ProfileValues values = change(scan.Values());
  bool any = false;
  for (const auto& v : values) any = any || v.has_value();
  if (!any) return;
  const Rewrite rewrite(scan, values, keys);
  if (!update.Replace(rewrite.Parts())) refuse();
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const ProfileKey keys[] = {{section, key}};
  Update(keys, [&](const ProfileValues&) { return ProfileValues{std::string(value)}; });
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

}  // namespace tessolin::records
