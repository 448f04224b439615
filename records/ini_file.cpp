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

}  // namespace tessolin::records
