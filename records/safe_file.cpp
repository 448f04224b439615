#include "records/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <utility>
#include <vector>

namespace tessolin::records {

namespace {

bool namedOnly = false;

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr int kMaxLinks = 40;  // as the system itself follows at most

// Closes on every path out.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Reads to the end, also when the file has grown since its size was taken; nothing once
// it holds more than kMaxFileBytes.
std::optional<FileBytes> ReadAll(int fd, off_t fileSize) {
  if (fileSize < 0 || static_cast<std::uint64_t>(fileSize) > kMaxFileBytes) return std::nullopt;
  // One more than the size, to see the end without a second pass.
  std::size_t capacity = static_cast<std::size_t>(fileSize) + 1;
  FileBytes bytes(capacity);
  std::size_t size = 0;
  for (;;) {
    if (size == capacity) {
      if (capacity > kMaxFileBytes) return std::nullopt;
      const std::size_t larger = std::min(capacity * 2, kMaxFileBytes + 1);
      FileBytes grown(larger);
      std::memcpy(grown.Data(), bytes.Data(), size);
      bytes = std::move(grown);
      capacity = larger;
    }
    const ssize_t n = read(fd, bytes.Data() + size, capacity - size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  bytes.Shrink(size);
  return bytes;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The system's rule for links in shared folders, applied here because the links are
// followed here: in a sticky folder that anyone may write to, only a link of the player's
// or of the folder's owner leads anywhere, so that another user's link cannot send a
// write, or a read, to a file of the player's.
bool MayFollow(const std::string& link, const struct stat& st) {
  struct stat folder {};
  if (stat(FolderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || st.st_uid == geteuid() || st.st_uid == folder.st_uid;
}

// The path the links lead to; the last link followed stays a link. Nothing when a link on
// the way may not be followed.
std::optional<std::string> FollowLinks(std::string path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (!MayFollow(path, st)) return std::nullopt;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) break;  // changed while read
    target.resize(static_cast<std::size_t>(n));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

// Temporary files are named after the file they replace and carry a mark no player's file
// has, so that one left by a killed write can be told apart and removed.
constexpr char kTempMark[] = ".new-";
constexpr std::size_t kTempDigits = 16;

std::string TempName(const std::string& name) {
  unsigned char random[kTempDigits / 2] = {};
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    const auto seed = static_cast<unsigned long>(getpid()) ^ static_cast<unsigned long>(time(nullptr));
    std::memcpy(random, &seed, std::min(sizeof seed, sizeof random));
  }
  std::string out = "." + name + kTempMark;
  for (unsigned char b : random) {
    static const char kHex[] = "0123456789abcdef";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

bool IsTempName(std::string_view entry, const std::string& name) {
  const std::string prefix = "." + name + kTempMark;
  if (entry.size() != prefix.size() + kTempDigits || !entry.starts_with(prefix)) return false;
  return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Only a write killed between naming its new file and putting it in place leaves one:
// files of the game's pattern in `folderFd`, the player's own and not links, changed at
// least `age` ago.
void RemoveTemporaryFiles(int folderFd, const std::string& name, std::chrono::seconds age) {
  DIR* dir = fdopendir(dup(folderFd));
  if (!dir) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  while (const dirent* entry = readdir(dir)) {
    struct stat st {};
    if (!IsTempName(entry->d_name, name) || fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode) || st.st_uid != geteuid() || now.tv_sec - st.st_mtim.tv_sec < age.count()) {
      continue;
    }
    unlinkat(folderFd, entry->d_name, 0);
  }
  closedir(dir);
}

// The mode open() gives a new file asked for with 0666: the umask, read without changing it
// where the system tells it.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Umask:")) return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void KeepGroup(int fd, gid_t group) {
  if (fchown(fd, static_cast<uid_t>(-1), group) != 0) return;
}

bool WriteAll(int fd, std::span<const std::string_view> parts) {
  std::vector<iovec> chunks;
  for (std::string_view part : parts) {
    if (!part.empty()) chunks.push_back({const_cast<char*>(part.data()), part.size()});
  }
  std::size_t first = 0;
  while (first < chunks.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(chunks.size() - first, IOV_MAX));
    const ssize_t n = writev(fd, chunks.data() + first, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    // A short write goes on where it stopped.
    auto left = static_cast<std::size_t>(n);
    while (first < chunks.size() && left >= chunks[first].iov_len) left -= chunks[first++].iov_len;
    if (left > 0) {
      chunks[first].iov_base = static_cast<char*>(chunks[first].iov_base) + left;
      chunks[first].iov_len -= left;
    }
  }
  return true;
}

}  // namespace

void UseNamedTemporaryFiles(bool named) { namedOnly = named; }

std::optional<FileBytes> ReadRegularFile(const std::string& path) {
  const std::optional<std::string> target = FollowLinks(path);
  if (!target) return std::nullopt;
  // Looked at before opening: opening a device can act on it, and a pipe would block.
  struct stat st {};
  if (lstat(target->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const Fd fd(open(target->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return ReadAll(fd.Get(), st.st_size);
}

FileUpdate::FileUpdate(const std::string& path, std::chrono::milliseconds lockWait) {
  const std::optional<std::string> target = FollowLinks(path);
  if (!target) return;
  folder_ = FolderOf(*target);
  name_ = NameOf(*target);
  folderFd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be listed can still take the file.
  if (folderFd_ < 0) folderFd_ = open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) return;
  // The permission bits are checked as well as the system's answer, because the superuser
  // is never refused, yet a read-only file or folder must stay untouched.
  struct stat st {};
  if (fstat(folderFd_, &st) != 0 || !(st.st_mode & kAnyWrite) ||
      faccessat(folderFd_, ".", W_OK | X_OK, AT_EACCESS) != 0) {
    return;
  }
  // Another copy of the game may be in the middle of the same update; one stopped there
  // must not hold this one up for long.
  if (lock_.Take(folderFd_, name_, lockWait) == UpdateLock::Outcome::kBusy) return;
  if (fstatat(folderFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    writable_ = errno == ENOENT;
    return;
  }
  exists_ = true;
  if (!S_ISREG(st.st_mode) || !(st.st_mode & kAnyWrite) ||
      faccessat(folderFd_, name_.c_str(), W_OK, AT_EACCESS) != 0) {
    return;
  }
  const Fd fd(openat(folderFd_, name_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {};
  if (fd.Get() < 0 || fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  std::optional<FileBytes> bytes = ReadAll(fd.Get(), opened.st_size);
  if (!bytes) return;
  old_ = std::move(*bytes);
  mode_ = opened.st_mode & 07777;
  owner_ = opened.st_uid;
  group_ = opened.st_gid;
  writable_ = true;
}

FileUpdate::~FileUpdate() {
  lock_.Release();
  if (folderFd_ >= 0) close(folderFd_);
}

bool FileUpdate::PutInPlace(std::span<const std::string_view> parts, bool unnamed) {
  // Private from the start: no one else may open the new file before it has its mode.
  Fd fd(unnamed ? openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1);
  if (unnamed && fd.Get() < 0) return false;
  std::string tempName;
  for (int attempt = 0; !unnamed && fd.Get() < 0 && attempt < 16; ++attempt) {
    tempName = TempName(name_);
    fd.Reset(openat(folderFd_, tempName.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Get() < 0 && errno != EEXIST) break;
  }
  if (fd.Get() < 0) return false;
  auto removeTemp = [&] {
    if (!tempName.empty()) unlinkat(folderFd_, tempName.c_str(), 0);
  };

  bool written = WriteAll(fd.Get(), parts);
  if (written && exists_) {
    // Owner first: a change of owner clears the set-id bits the mode then restores. Where
    // the system refuses the owner, the group alone may still be allowed; where it refuses
    // both, the new file is the writer's own.
    if (fchown(fd.Get(), owner_, group_) != 0) KeepGroup(fd.Get(), group_);
    written = fchmod(fd.Get(), static_cast<mode_t>(mode_)) == 0;
  } else if (written) {
    written = fchmod(fd.Get(), NewFileMode()) == 0;  // as a file made the plain way
  }
  written = written && fdatasync(fd.Get()) == 0;
  if (written && unnamed) {
    tempName = TempName(name_);
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd.Get());
    if (linkat(AT_FDCWD, procPath, folderFd_, tempName.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
        linkat(fd.Get(), "", folderFd_, tempName.c_str(), AT_EMPTY_PATH) != 0) {
      tempName.clear();
      written = false;
    }
  }
  // Closed only once in place: the named file lives as briefly as can be.
  if (!written || renameat(folderFd_, tempName.c_str(), folderFd_, name_.c_str()) != 0) {
    removeTemp();
    return false;
  }
  return true;
}

bool FileUpdate::Replace(std::span<const std::string_view> parts) {
  if (!writable_) return false;
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  if (size > kMaxFileBytes) return false;  // the next load would not read it
  // While the lock is held, no other write can be between naming its new file and putting
  // it in place, so any such file is a killed one's, however new.
  if (lock_.Held()) RemoveTemporaryFiles(folderFd_, name_, std::chrono::seconds(0));

  // An unnamed file cannot be seen, or left behind, until it is complete and linked.
  // Not every filesystem has them, and without /proc an older kernel links one only for
  // a privileged writer; there the file is named from the start.
  const bool placed = (!namedOnly && PutInPlace(parts, true)) || PutInPlace(parts, false);
  if (!placed) return false;
  fsync(folderFd_);   // the new name reaches the disk too, where the folder could be opened
  writable_ = false;  // one replacement per update: what was read is no longer the file
  return true;
}

void RemoveLeftovers(const std::string& path) {
  const std::optional<std::string> target = FollowLinks(path);
  if (!target) return;
  const Fd folder(open(FolderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  // A folder without write permission stays untouched, also for the superuser.
  if (folder.Get() < 0 || fstat(folder.Get(), &st) != 0 || !(st.st_mode & kAnyWrite)) return;
  RemoveTemporaryFiles(folder.Get(), NameOf(*target), kLeftoverAge);
}

}  // namespace tessolin::records
