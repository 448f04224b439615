#include "records/record_location.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/auxv.h>
#include <unistd.h>

namespace tessolin::records {

namespace {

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

}  // namespace

std::string ProgramFolder() {
  const std::string exe = ExecutablePath();
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  return exe.substr(0, slash);
}

std::string RecordFilePath() { return ProgramFolder() + "/score.ini"; }

}  // namespace tessolin::records
