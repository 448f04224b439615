#include "records/record_location.h"

#include "records/safe_file.h"

#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace tessolin::records {

namespace {

// The folder inside the data folder; the same name as the executable and the package.
constexpr char kDataFolderName[] = "tessolin";

std::string ExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) break;
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
  // Without /proc, the name the program was started by, made absolute.
  if (const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN))) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(name, nullptr), &std::free);
    if (real) return real.get();
  }
  return std::string();
}

// The folder with its links resolved, or nothing when it does not exist.
std::string Resolved(const std::string& folder) {
  if (folder.empty()) return std::string();
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string ProgramFolder() {
  const std::string exe = ExecutablePath();
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  return exe.substr(0, slash);
}

std::optional<std::string> DataHomeFor(const char* xdgDataHome, const char* home) {
  if (Absolute(xdgDataHome)) return std::string(xdgDataHome);
  if (Absolute(home)) return std::string(home) + (home[1] == '\0' ? "" : "/") + ".local/share";
  return std::nullopt;
}

std::optional<std::string> RecordFilePath() {
  return RecordFilePathFor(ProgramFolder(), TESSOLIN_INSTALLED_BIN_FOLDER,
                           DataHomeFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

std::optional<std::string> RecordFilePathFor(const std::string& programFolder,
                                             const std::string& installedBinFolder,
                                             const std::optional<std::string>& dataHome) {
  const std::string installed = Resolved(installedBinFolder);
  if (installed.empty() || Resolved(programFolder) != installed) return programFolder + "/score.ini";
  if (!dataHome) return std::nullopt;
  return *dataHome + "/" + kDataFolderName + "/score.ini";
}

void MakeRecordFolder(const std::string& recordPath) { MakeFoldersFor(recordPath); }

}  // namespace tessolin::records
