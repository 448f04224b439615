#include "support/ini_access.h"

#include <optional>

#include "records/gbk_decoder.h"
#include "records/ini_lines.h"
#include "records/profile_int.h"
#include "records/safe_file.h"

namespace tessolin::records {

using namespace ini;

namespace {

std::optional<FileBytes> BytesOf(const IniFile& file) {
  if (file.FileName().empty()) return std::nullopt;
  return ReadRegularFile(file.FileName());
}

}  // namespace

std::string ReadString(const IniFile& file, std::string_view section, std::string_view key,
                       const std::string& def) {
  const ProfileKey keys[] = {{section, key}};
  return file.ReadValues(keys).front().value_or(def);
}

std::int32_t ReadInteger(const IniFile& file, std::string_view section, std::string_view key, std::int32_t def) {
  return ParseProfileInteger(ReadString(file, section, key, std::string()), def);
}

std::vector<std::string> ReadSections(const IniFile& file) {
  std::vector<std::string> names;
  const std::optional<FileBytes> bytes = BytesOf(file);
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

std::vector<std::string> ReadSection(const IniFile& file, std::string_view section) {
  std::vector<std::string> keys;
  const std::optional<FileBytes> bytes = BytesOf(file);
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

void WriteString(IniFile& file, std::string_view section, std::string_view key, std::string_view value) {
  const ProfileKey keys[] = {{section, key}};
  file.Update(keys, [&](const ProfileValues&) { return ProfileValues{std::string(value)}; });
}

void WriteInteger(IniFile& file, std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(file, section, key, std::to_string(value));
}

}  // namespace tessolin::records
