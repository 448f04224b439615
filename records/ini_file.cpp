#include "records/ini_file.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "records/gbk_decoder.h"
#include "records/ini_rewrite.h"
#include "records/ini_scan.h"
#include "records/records.h"
#include "records/safe_file.h"

namespace tessolin::records {

using namespace ini;

namespace {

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

// The file's bytes; nothing for a file with no place.
std::optional<FileBytes> BytesAt(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return ReadRegularFile(path);
}

}  // namespace

IniFile::IniFile(const std::string& path, std::chrono::milliseconds lockWait)
    : path_(AbsolutePath(path)), lockWait_(lockWait) {}

IniFile IniFile::Nowhere(std::string shownName) {
  IniFile file;
  file.nowhere_ = std::move(shownName);
  return file;
}

std::string IniFile::ShownName() const {
  if (path_.empty()) return nowhere_;
  return ShownPath(path_);
}

std::string ShownPath(const std::string& path) {
  // Valid UTF-8 as it stands; else GBK, as folders named on Chinese systems often are;
  // else UTF-8 with the bytes it cannot read marked.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QByteArrayView raw(path.data(), static_cast<qsizetype>(path.size()));
  QString text = utf8.decode(raw);
  if (!utf8.hasError()) return text.toStdString();
  QStringDecoder gbk(kEncoding, QStringConverter::Flag::Stateless);
  QString fromGbk = gbk.decode(raw);
  if (!gbk.hasError()) return fromGbk.toStdString();
  return text.toStdString();
}

ProfileValues IniFile::ReadValues(std::span<const ProfileKey> keys) const {
  const std::optional<FileBytes> bytes = BytesAt(path_);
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
  const std::optional<FileBytes> bytes = BytesAt(path_);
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
  const std::optional<FileBytes> bytes = BytesAt(path_);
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

void IniFile::RemoveLeftovers() const {
  if (!path_.empty()) records::RemoveLeftovers(path_);
}

void IniFile::Update(std::span<const ProfileKey> keys,
                     const std::function<ProfileValues(const ProfileValues&)>& change) {
  auto refuse = [&] { throw RecordWriteError("Unable to write to " + ShownName()); };
  if (path_.empty()) refuse();
  FileUpdate update(path_, lockWait_);
  // A folder another user may change is named, as it is what keeps the file unwritten.
  if (!update.RefusedFolder().empty())
    throw RecordWriteError("Unable to write to " + ShownPath(update.RefusedFolder()));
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
