#include "records/ini_rewrite.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <algorithm>

namespace tessolin::records::ini {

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

}  // namespace

Rewrite::Rewrite(const KeyScan& scan, const ProfileValues& values, std::span<const ProfileKey> keys)
    : scan_(scan), keys_(keys), eol_(LineEndOf(scan.Bytes())) {
  const std::vector<std::size_t> order = TakeValues(values);
  const bool insertedAtEnd = EditInPlace(order);
  AppendSections(insertedAtEnd);
}

std::vector<std::size_t> Rewrite::TakeValues(const ProfileValues& values) {
  // The last value given for a slot is the one that stays, in the place of the first.
  stored_.assign(scan_.Slots().size(), nullptr);
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    if (!values[k]) continue;
    const auto slot = static_cast<std::size_t>(scan_.SlotOf(k));
    if (!stored_[slot]) order.push_back(k);
    stored_[slot] = &Own(Encode(StoredForm(*values[k])).toStdString());
  }
  return order;
}

bool Rewrite::EditInPlace(const std::vector<std::size_t>& order) {
  struct Edit {
    std::size_t from, to;  // the old bytes it stands for
    std::string_view text;
    bool newLine = false;  // a key added after the line that ends at `from`
  };
  const std::string_view old = scan_.Bytes();
  std::vector<Edit> edits;
  appended_.assign(scan_.Sections().size(), {});
  std::vector<bool> headerEnded(scan_.Sections().size(), false);
  bool insertedAtEnd = false;
  for (std::size_t k : order) {
    const auto slotIndex = static_cast<std::size_t>(scan_.SlotOf(k));
    const KeyScan::Slot& slot = scan_.Slots()[slotIndex];
    const auto s = static_cast<std::size_t>(slot.section);
    const KeyScan::Section& section = scan_.Sections()[s];
    const std::string& value = *stored_[slotIndex];
    if (slot.found) {
      std::size_t valueAt = slot.key.equals + 1;
      while (valueAt < slot.line.end && IsBlank(old[valueAt])) ++valueAt;
      edits.push_back({valueAt, slot.line.end, value});
    } else if (section.found) {
      const std::size_t at = section.insertAfter.next;
      if (!section.insertAfter.Terminated() && !headerEnded[s]) {
        edits.push_back({at, at, eol_, true});
        headerEnded[s] = true;
      }
      edits.push_back({at, at, KeyPart(keys_[k].key), true});
      edits.push_back({at, at, value, true});
      edits.push_back({at, at, eol_, true});
      insertedAtEnd = insertedAtEnd || at == old.size();
    } else {
      if (appended_[s].empty()) sectionOrder_.push_back(s);
      appended_[s].push_back(k);
    }
  }
  // A file's last line may end without a line end where a key is added after it: the
  // line's own value comes first there, or it would land after the added key.
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
    return a.from < b.from || (a.from == b.from && !a.newLine && b.newLine);
  });
  std::size_t at = 0;
  for (const Edit& e : edits) {
    parts_.push_back(old.substr(at, e.from - at));
    parts_.push_back(e.text);
    at = e.to;
  }
  parts_.push_back(old.substr(at));
  return insertedAtEnd;
}

void Rewrite::AppendSections(bool insertedAtEnd) {
  const std::string_view old = scan_.Bytes();
  bool empty = old.empty();
  bool terminated = insertedAtEnd || old.ends_with('\n') || old.ends_with('\r');
  bool blank = !insertedAtEnd && LastLineBlank(old);
  for (std::size_t s : sectionOrder_) {
    if (!empty) {
      if (!terminated) parts_.push_back(eol_);
      if (!blank) parts_.push_back(eol_);
    }
    const QByteArray name = Encode(Utf8(keys_[appended_[s].front()].section));
    parts_.push_back("[");
    parts_.push_back(Own(name.toStdString()));
    parts_.push_back("]");
    parts_.push_back(eol_);
    for (std::size_t k : appended_[s]) {
      parts_.push_back(KeyPart(keys_[k].key));
      parts_.push_back(*stored_[static_cast<std::size_t>(scan_.SlotOf(k))]);
      parts_.push_back(eol_);
    }
    empty = false;
    terminated = true;
    blank = false;
  }
}

const std::string& Rewrite::KeyPart(std::string_view key) {
  return Own(Encode(Utf8(key)).toStdString() + "=");
}

}  // namespace tessolin::records::ini
