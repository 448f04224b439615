#include "records/safe_file.h"

#include "records/trusted_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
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

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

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

// Temporary files are named after the file they replace and carry a mark no player's file
// has, so that one left by a killed write can be told apart and removed. While the lock is
// held no other write of the player's is on the way, so each player's writes use one name,
// numbered by the user id: a leftover is then found without listing the folder.
constexpr char kTempMark[] = ".new-";
constexpr std::size_t kTempDigits = 16;

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

std::string SlotName(const std::string& name) {
  char digits[kTempDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(geteuid()));
  return "." + name + kTempMark + digits;
}

std::string TempName(const std::string& name) {
  unsigned char random[kTempDigits / 2] = {};
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    const auto seed = static_cast<unsigned long>(getpid()) ^ static_cast<unsigned long>(time(nullptr));
    std::memcpy(random, &seed, std::min(sizeof seed, sizeof random));
  }
  return "." + name + kTempMark + Hex(random, sizeof random);
}

bool IsTempName(std::string_view entry, const std::string& name) {
  const std::string prefix = "." + name + kTempMark;
  if (entry.size() != prefix.size() + kTempDigits || !entry.starts_with(prefix)) return false;
  return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A file the game's write left: the player's own, not a link, and at least `age` away
// from now in either direction.
bool LeftBehind(const struct stat& st, std::chrono::seconds age) {
  if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) return false;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const auto apart = now.tv_sec - st.st_mtim.tv_sec;
  return apart >= age.count() || -apart >= age.count();
}

void RemoveIfLeftBehind(int folderFd, const std::string& entry, std::chrono::seconds age) {
  struct stat st {};
  if (fstatat(folderFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && LeftBehind(st, age))
    unlinkat(folderFd, entry.c_str(), 0);
}

// Where nothing can be locked, writes name their files at random: files of the game's
// pattern in `folderFd`, left at least `age` ago.
void RemoveTemporaryFiles(int folderFd, const std::string& name, std::chrono::seconds age) {
  DIR* dir = fdopendir(dup(folderFd));
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    if (IsTempName(entry->d_name, name)) RemoveIfLeftBehind(folderFd, entry->d_name, age);
  }
  closedir(dir);
}

// While this is alive, a write past the file size limit fails with EFBIG instead of
// ending the game: the signal the system sends with it is held and then taken back.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &signal_, &before_);
  }
  ~FileSizeSignalHeld() {
    if (!sigismember(&before_, SIGXFSZ)) {
      sigset_t pending;
      sigemptyset(&pending);
      const timespec none{};
      while (sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) &&
             sigtimedwait(&signal_, nullptr, &none) == SIGXFSZ) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t signal_;
  sigset_t before_;
};

// Whether a file of `size` bytes may be made under the process's file size limit.
bool WithinSizeLimit(std::size_t size) {
  rlimit limit{};
  return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         static_cast<std::uint64_t>(size) <= static_cast<std::uint64_t>(limit.rlim_cur);
}

// The mode open() gives a new file asked for with 0666: the umask, read without changing it
// where the system tells it.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Umask:"))
      return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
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

std::optional<FileBytes> ReadRegularFile(const std::string& path) {
  const std::optional<Place> place = Resolve(path);
  if (!place) return std::nullopt;
  bool listable = true;
  const Fd folder(OpenResolvedFolder(place->folder, listable));
  if (folder.Get() < 0) return std::nullopt;
  // Looked at before opening: opening a device can act on it, and a pipe would block.
  struct stat st {};
  if (fstatat(folder.Get(), place->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  const Fd fd(
      openat(folder.Get(), place->name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return ReadAll(fd.Get(), st.st_size);
}

FileUpdate::FileUpdate(const std::string& path, std::chrono::milliseconds lockWait) {
  const std::optional<Place> place = Resolve(path);
  if (!place) return;
  folder_ = place->folder;
  name_ = place->name;
  bool listable = true;
  folderFd_ = OpenResolvedFolder(folder_, listable);
  if (folderFd_ < 0) return;
  struct stat st {};
  if (fstat(folderFd_, &st) != 0) return;
  // Someone else could put a link in the file's place there between any two steps.
  if (OthersMayWrite(listable ? folderFd_ : -1, st)) {
    refusedFolder_ = folder_;
    return;
  }
  // The permission bits are checked as well as the system's answer, because the superuser
  // is never refused, yet a read-only file or folder must stay untouched.
  const bool folderWritable =
      (st.st_mode & kAnyWrite) && faccessat(folderFd_, ".", W_OK | X_OK, AT_EACCESS) == 0;
  // A folder of someone else's (the superuser's, as no other may own one here) that the
  // player cannot write but whose file the player may: the records players share.
  const bool shared = !folderWritable && st.st_uid != geteuid();
  if (!folderWritable && !shared) return;
  // Another copy of the game may be in the middle of the same update; one stopped there
  // must not hold this one up for long.
  if (lock_.Take(folderFd_, name_, lockWait, folderWritable) == UpdateLock::Outcome::kBusy) return;
  if (fstatat(folderFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    writable_ = errno == ENOENT && folderWritable;
    return;
  }
  exists_ = true;
  if (!S_ISREG(st.st_mode) || !(st.st_mode & kAnyWrite) ||
      faccessat(folderFd_, name_.c_str(), W_OK, AT_EACCESS) != 0) {
    return;
  }
  Fd fd(openat(folderFd_, name_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {};
  if (fd.Get() < 0 || fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  std::optional<FileBytes> bytes = ReadAll(fd.Get(), opened.st_size);
  if (!bytes) return;
  old_ = std::move(*bytes);
  mode_ = opened.st_mode & 07777;
  owner_ = opened.st_uid;
  group_ = opened.st_gid;
  oldFd_ = fd.Release();
  inPlace_ = shared;
  writable_ = true;
}

FileUpdate::~FileUpdate() {
  lock_.Release();
  if (oldFd_ >= 0) close(oldFd_);
  if (folderFd_ >= 0) close(folderFd_);
}

bool FileUpdate::KeepAttributes(int fd) {
  // Owner first: a change of owner clears the set-id bits the mode then restores. Where
  // the system refuses the owner, the group alone may still be allowed; where it refuses
  // both, the new file is the writer's own.
  if (fchown(fd, owner_, group_) != 0) KeepGroup(fd, group_);
  if (fchmod(fd, static_cast<mode_t>(mode_)) != 0) return false;
  // The access list is one of the extended attributes, and sets the group's bits of the
  // mode back to what they were.
  const ssize_t listSize = flistxattr(oldFd_, nullptr, 0);
  if (listSize < 0) return errno == ENOTSUP;
  std::vector<char> names(static_cast<std::size_t>(listSize));
  const ssize_t got = listSize == 0 ? 0 : flistxattr(oldFd_, names.data(), names.size());
  if (got < 0) return false;
  for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
    const char* attribute = names.data() + at;
    at += std::strlen(attribute) + 1;
    const ssize_t size = fgetxattr(oldFd_, attribute, nullptr, 0);
    if (size < 0) return false;
    std::vector<char> value(static_cast<std::size_t>(size));
    const ssize_t length = fgetxattr(oldFd_, attribute, value.data(), value.size());
    if (length < 0 || fsetxattr(fd, attribute, value.data(), static_cast<std::size_t>(length), 0) != 0) {
      keptAll_ = false;
      return false;
    }
  }
  // Never more for the group or the world than the old file gave them.
  struct stat made {
  }, old{};
  if (fstat(fd, &made) != 0 || fstat(oldFd_, &old) != 0 ||
      ((made.st_mode & 077) & ~(old.st_mode & 077)) != 0) {
    keptAll_ = false;
    return false;
  }
  return true;
}

bool FileUpdate::PutInPlace(std::span<const std::string_view> parts, bool unnamed) {
  // Private from the start: no one else may open the new file before it has its mode.
  Fd fd(unnamed ? openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1);
  if (unnamed && fd.Get() < 0) return false;
  // While the lock is held, no other write of the player's can be between naming its new
  // file and putting it in place, so a file under the player's name is a killed one's.
  const bool slot = lock_.Held();
  auto nameIt = [&] {
    if (!slot) return TempName(name_);
    const std::string name = SlotName(name_);
    RemoveIfLeftBehind(folderFd_, name, std::chrono::seconds(0));
    return name;
  };
  std::string tempName;
  for (int attempt = 0; !unnamed && fd.Get() < 0 && attempt < 16; ++attempt) {
    tempName = nameIt();
    fd.Reset(openat(folderFd_, tempName.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Get() < 0 && (errno != EEXIST || slot)) break;
  }
  if (fd.Get() < 0) return false;
  auto removeTemp = [&] {
    if (!tempName.empty()) unlinkat(folderFd_, tempName.c_str(), 0);
  };

  bool written = WriteAll(fd.Get(), parts);
  if (written && exists_) {
    written = KeepAttributes(fd.Get());
  } else if (written) {
    written = fchmod(fd.Get(), NewFileMode()) == 0;  // as a file made the plain way
  }
  written = written && fdatasync(fd.Get()) == 0;
  if (written && unnamed) {
    tempName = nameIt();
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

namespace {

bool WriteAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

}  // namespace

bool FileUpdate::WriteInPlace(std::span<const std::string_view> parts) {
  std::string bytes;
  for (std::string_view part : parts) bytes += part;
  const std::string_view old = old_.View();
  if (!WithinSizeLimit(bytes.size())) return false;
  const Fd fd(openat(folderFd_, name_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {
  }, was{};
  // Still the file that was read, and only the bytes that differ are written.
  if (fd.Get() < 0 || fstat(fd.Get(), &opened) != 0 || fstat(oldFd_, &was) != 0 ||
      opened.st_ino != was.st_ino || opened.st_dev != was.st_dev ||
      static_cast<std::size_t>(opened.st_size) != old.size()) {
    return false;
  }
  std::size_t same = 0;
  while (same < old.size() && same < bytes.size() && old[same] == bytes[same]) ++same;
  // The room is taken first where the filesystem can, so that a full disk refuses the
  // write before any byte of the old file is changed.
  if (bytes.size() > old.size()) {
    const int reserved = fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(old.size()),
                                   static_cast<off_t>(bytes.size() - old.size()));
    if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  }
  const auto at = static_cast<off_t>(same);
  const bool shorter = bytes.size() < old.size();
  const bool written = WriteAt(fd.Get(), std::string_view(bytes).substr(same), at) &&
                       (!shorter || ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) == 0) &&
                       fdatasync(fd.Get()) == 0;
  if (!written) {
    // The old bytes are still known: they go back where they were.
    if (WriteAt(fd.Get(), old.substr(same), at) &&
        (shorter || ftruncate(fd.Get(), static_cast<off_t>(old.size())) == 0)) {
      fdatasync(fd.Get());
    }
    return false;
  }
  return true;
}

bool FileUpdate::Replace(std::span<const std::string_view> parts) {
  if (!writable_) return false;
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  if (size > kMaxFileBytes) return false;  // the next load would not read it
  const FileSizeSignalHeld signalHeld;
  // Where nothing could be locked, other copies may be writing too: only old files go.
  if (!lock_.Held() && !inPlace_) RemoveTemporaryFiles(folderFd_, name_, kLeftoverAge);

  bool placed = false;
  if (!inPlace_) {
    // An unnamed file cannot be seen, or left behind, until it is complete and linked.
    // Not every filesystem has them, and without /proc an older kernel links one only for
    // a privileged writer; there the file is named from the start.
    placed = PutInPlace(parts, true) || (keptAll_ && PutInPlace(parts, false));
    if (placed) fsync(folderFd_);  // the new name reaches the disk too, where the folder could be opened
  }
  // What a new file could not be given, the old one keeps by being written where it is.
  if (!placed && (inPlace_ || !keptAll_)) placed = WriteInPlace(parts);
  if (!placed) return false;
  writable_ = false;  // one replacement per update: what was read is no longer the file
  return true;
}

void RemoveLeftovers(const std::string& path) {
  const std::optional<Place> place = Resolve(path);
  if (!place) return;
  bool listable = true;
  const Fd folder(OpenResolvedFolder(place->folder, listable));
  struct stat st {};
  // A folder without write permission stays untouched, also for the superuser.
  if (folder.Get() < 0 || !listable || fstat(folder.Get(), &st) != 0 || !(st.st_mode & kAnyWrite)) return;
  RemoveIfLeftBehind(folder.Get(), SlotName(place->name), kLeftoverAge);
}

void MakeFoldersFor(const std::string& path) { Resolve(path, true); }

}  // namespace tessolin::records
