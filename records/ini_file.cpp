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
#include "records/records.h"
#include "records/safe_file.h"

namespace tessolin::records {

using namespace ini;

namespace {

// One pass over the file for a set of keys: where each key's line is, and where each
// section ends. Keys that name the same key (letter case aside) share one slot.
class KeyScan {
 public:
  struct Section {
    explicit Section(std::string_view n) : name(n) {}
    Wanted name;
    bool found = false;
    bool closed = false;
    Line insertAfter;  // its header or its last key line
    int keysLeft = 0;
  };
  struct Slot {
    Slot(int s, std::string_view n) : section(s), name(n) {}
    int section = 0;
    Wanted name;
    bool found = false;
    Line line;
    KeyLine key;
  };

  KeyScan(std::string_view bytes, std::span<const ProfileKey> keys) : bytes_(bytes) {
    for (const ProfileKey& k : keys) slotOf_.push_back(SlotFor(k));
    MarkOpeners();
    Run();
  }

  std::string_view Bytes() const { return bytes_; }
  const std::vector<Section>& Sections() const { return sections_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  int SlotOf(std::size_t key) const { return slotOf_[key]; }

  // Every key's value, in the order the keys were given.
  ProfileValues Values() {
    ProfileValues values;
    for (std::size_t k = 0; k < slotOf_.size(); ++k) values.push_back(Value(k));
    return values;
  }

  std::optional<std::string> Value(std::size_t key) {
    const Slot& slot = slots_[static_cast<std::size_t>(slotOf_[key])];
    if (!slot.found) return std::nullopt;
    return ValueText(slot.key.value, text_).toStdString();
  }

 private:
  int SlotFor(const ProfileKey& k) {
    const QString sectionText = Utf8(k.section);
    int s = 0;
    while (s < static_cast<int>(sections_.size()) &&
           !sections_[static_cast<std::size_t>(s)].name.Matches(sectionText))
      ++s;
    if (s == static_cast<int>(sections_.size())) sections_.emplace_back(k.section);
    const QString keyText = Utf8(k.key);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].section == s && slots_[i].name.Matches(keyText)) return static_cast<int>(i);
    }
    slots_.emplace_back(s, k.key);
    ++sections_[static_cast<std::size_t>(s)].keysLeft;
    return static_cast<int>(slots_.size()) - 1;
  }

  // Whether the section line whose '[' is at `bracket` may name a wanted section: its
  // first byte after blanks is the first letter of one (case aside). Text beyond ASCII is
  // always looked at as text.
  bool MayOpen(std::size_t bracket) const {
    std::size_t i = bracket + 1;
    while (i < bytes_.size() && IsBlank(bytes_[i])) ++i;
    if (i == bytes_.size()) return false;
    return opens_[static_cast<unsigned char>(bytes_[i])];
  }

  // Whether the '[' at `bracket` begins a section line (after blanks) that may name a
  // wanted section; `begin` is then where that line starts. A section line that cannot
  // open one is passed over: closing one whose keys are all found changes nothing.
  bool Opens(std::size_t bracket, std::size_t& begin) const {
    begin = bracket;
    while (begin > 0 && IsBlank(bytes_[begin - 1])) --begin;
    if (begin > 0 && bytes_[begin - 1] != '\n' && bytes_[begin - 1] != '\r') return false;
    return MayOpen(bracket);
  }

  // The start of the first line from `from` whose '[' Opens, or the size. Each short
  // stretch is read eight bytes a step and every '[' in it tried in turn, so where they
  // come close together the next load never waits on the last one found; a longer
  // stretch goes to memchr.
  std::size_t NextOpener(std::size_t from) const {
    const std::size_t size = bytes_.size();
    std::size_t begin = 0;
    std::size_t i = from;
    while (i < size) {
      const std::size_t near = std::min(size, i + kShortStretch);
      if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= near; i += 8) {
          for (std::uint64_t marks = BracketMarks(i); marks != 0; marks &= marks - 1) {
            if (Opens(i + static_cast<std::size_t>(std::countr_zero(marks)) / 8, begin)) return begin;
          }
        }
      }
      for (; i < near; ++i) {
        if (bytes_[i] == '[' && Opens(i, begin)) return begin;
      }
      if (i == size) break;
      const void* found = std::memchr(bytes_.data() + i, '[', size - i);
      if (!found) break;
      const auto bracket = static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data());
      if (Opens(bracket, begin)) return begin;
      i = bracket + 1;
    }
    return size;
  }

  // The top bit of each of the eight bytes from `at` that is a '[', and no other bit.
  std::uint64_t BracketMarks(std::size_t at) const {
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;
    std::uint64_t word;
    std::memcpy(&word, bytes_.data() + at, sizeof word);
    word ^= 0x0101010101010101u * static_cast<unsigned char>('[');
    // A byte's top bit ends up set unless the byte is zero; no carry crosses bytes.
    return ~(((word & kLow7) + kLow7) | word) & ~kLow7;
  }

  void MarkOpeners() {
    for (int c = 0x80; c < 0x100; ++c) opens_[static_cast<std::size_t>(c)] = true;
    for (const Section& s : sections_) {
      const std::string_view name = s.name.Utf8Name();
      if (name.empty()) {
        opens_[']'] = true;
        continue;
      }
      const char first = Lower(name.front());
      opens_[static_cast<unsigned char>(first)] = true;
      if (first >= 'a' && first <= 'z') opens_[static_cast<unsigned char>(first - 'a' + 'A')] = true;
    }
  }

  bool Done() const {
    for (const Section& s : sections_) {
      if (!s.found || (!s.closed && s.keysLeft > 0)) return false;
    }
    return true;
  }

  void Header(const Line& line, std::string_view inside) {
    const std::optional<SectionName> name = SectionIn(inside, text_);
    if (!name) return;
    if (active_ >= 0) sections_[static_cast<std::size_t>(active_)].closed = true;
    active_ = -1;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
      if (!sections_[s].found && sections_[s].name.Matches(*name, text_)) {
        sections_[s].found = true;
        sections_[s].insertAfter = line;
        active_ = static_cast<int>(s);
        return;
      }
    }
  }

  void Key(const Line& line, const KeyLine& key) {
    Section& section = sections_[static_cast<std::size_t>(active_)];
    section.insertAfter = line;
    for (Slot& slot : slots_) {
      if (slot.section == active_ && !slot.found && slot.name.Matches(key.key, text_)) {
        slot.found = true;
        slot.line = line;
        slot.key = key;
        --section.keysLeft;
        return;
      }
    }
  }

  // Outside the sections that still matter only section lines count, so the scan jumps
  // from one '[' to the next; inside them it goes line by line.
  void Run() {
    const std::size_t size = bytes_.size();
    std::size_t pos = 0;
    while (pos < size && !Done()) {
      const bool lineByLine = active_ >= 0 && sections_[static_cast<std::size_t>(active_)].keysLeft > 0;
      if (!lineByLine) {
        pos = NextOpener(pos);
        if (pos == size) break;
      }
      const Line line = LineAt(bytes_, pos);
      KeyLine key;
      std::string_view inside;
      switch (Classify(bytes_, line, key, inside)) {
        case LineKind::kSection:
          Header(line, inside);
          break;
        case LineKind::kKey:
          if (lineByLine) Key(line, key);
          break;
        default:
          break;
      }
      pos = line.next;
    }
  }

  std::string_view bytes_;
  // One per read: Qt's decoder is opened only when that read looks at bytes beyond ASCII.
  GbkDecoder text_;
  std::vector<Section> sections_;
  std::vector<Slot> slots_;
  std::vector<int> slotOf_;
  int active_ = -1;
  std::array<bool, 256> opens_{};
};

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
