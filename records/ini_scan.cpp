#include "records/ini_scan.h"

#include <algorithm>
#include <cstring>

namespace tessolin::records::ini {

KeyScan::KeyScan(std::string_view bytes, std::span<const ProfileKey> keys) : bytes_(bytes) {
  for (const ProfileKey& k : keys) slotOf_.push_back(SlotFor(k));
  MarkOpeners();
  Run();
}

ProfileValues KeyScan::Values() {
  ProfileValues values;
  for (std::size_t k = 0; k < slotOf_.size(); ++k) values.push_back(Value(k));
  return values;
}

std::optional<std::string> KeyScan::Value(std::size_t key) {
  const Slot& slot = slots_[static_cast<std::size_t>(slotOf_[key])];
  if (!slot.found) return std::nullopt;
  return ValueText(slot.key.value, text_).toStdString();
}

int KeyScan::SlotFor(const ProfileKey& k) {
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
bool KeyScan::MayOpen(std::size_t bracket) const {
  std::size_t i = bracket + 1;
  while (i < bytes_.size() && IsBlank(bytes_[i])) ++i;
  if (i == bytes_.size()) return false;
  return opens_[static_cast<unsigned char>(bytes_[i])];
}

// Whether the '[' at `bracket` begins a section line (after blanks) that may name a
// wanted section; `begin` is then where that line starts. A section line that cannot
// open one is passed over: closing one whose keys are all found changes nothing.
bool KeyScan::Opens(std::size_t bracket, std::size_t& begin) const {
  begin = bracket;
  while (begin > 0 && IsBlank(bytes_[begin - 1])) --begin;
  if (begin > 0 && bytes_[begin - 1] != '\n' && bytes_[begin - 1] != '\r') return false;
  return MayOpen(bracket);
}

// The start of the first line from `from` whose '[' Opens, or the size.
std::size_t KeyScan::NextOpener(std::size_t from) const {
  const std::size_t size = bytes_.size();
  std::size_t begin = 0;
  for (std::size_t i = from; i < size; ++i) {
    const void* found = std::memchr(bytes_.data() + i, '[', size - i);
    if (!found) break;
    i = static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data());
    if (Opens(i, begin)) return begin;
  }
  return size;
}

void KeyScan::MarkOpeners() {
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

bool KeyScan::Done() const {
  for (const Section& s : sections_) {
    if (!s.found || (!s.closed && s.keysLeft > 0)) return false;
  }
  return true;
}

void KeyScan::Header(const Line& line, std::string_view inside) {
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

void KeyScan::Key(const Line& line, const KeyLine& key) {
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
void KeyScan::Run() {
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

}  // namespace tessolin::records::ini
