#include "records/update_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <ctime>

namespace tessolin::records {

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(10);

// A lock file as the game makes it: an empty regular file of the player's that no one else
// may open and that has no other name. Anything else at the name is left exactly as it is,
// since it may be a file of the player's that someone linked there.
bool Ours(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1 && st.st_size == 0 &&
         (st.st_mode & 07777 & ~mode_t{0600}) == 0;
}

void Sleep(std::chrono::milliseconds step) {
  timespec pause{};
  pause.tv_nsec = static_cast<long>(std::chrono::nanoseconds(step).count());
  nanosleep(&pause, nullptr);
}

}  // namespace

UpdateLock::Outcome UpdateLock::Take(int folderFd, const std::string& name, std::chrono::milliseconds wait,
                                     bool lockFile) {
  Release();
  folderFd_ = folderFd;
  lockName_ = "." + name + ".lock";
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool useFile = lockFile;
  for (;;) {
    switch (useFile ? TryFile() : TryFolder()) {
      case Try::kHeld:
        return Outcome::kHeld;
      case Try::kNoLocks:
        return Outcome::kAlone;
      case Try::kUnusable:
        useFile = false;
        continue;
      case Try::kAgain:
      case Try::kBusy:
        break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      Release();
      return Outcome::kBusy;
    }
    if (fileFd_ >= 0 || !useFile) Sleep(kPollStep);  // a lock file gone is tried at once
  }
}

UpdateLock::Try UpdateLock::TryFile() {
  if (fileFd_ < 0) {
    // Looked at before opening: the name may be a link, a pipe or a device left by anyone.
    struct stat st {};
    if (fstatat(folderFd_, lockName_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !Ours(st))
      return Try::kUnusable;
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    fileFd_ = openat(folderFd_, lockName_.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
    madeFile_ = fileFd_ >= 0;
    if (fileFd_ < 0) {
      if (errno != EEXIST) return Try::kUnusable;
      fileFd_ = openat(folderFd_, lockName_.c_str(), kFlags);
      // Gone between the two: its holder was done with it.
      if (fileFd_ < 0) return errno == ENOENT ? Try::kAgain : Try::kUnusable;
    }
    if (fstat(fileFd_, &st) != 0 || !Ours(st)) {
      Release();
      return Try::kUnusable;
    }
  }
  if (fileHeld_) return TryFolderShared();
  if (flock(fileFd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK || errno == EINTR) return Try::kBusy;
    // Nobody can hold a lock here, so a lock file this copy made would only be left over.
    if (madeFile_) unlinkat(folderFd_, lockName_.c_str(), 0);
    Release();
    return Try::kNoLocks;
  }
  // The copy that held it before removes the file once done; a lock on a removed file
  // keeps no one out, so the file under the name is tried afresh.
  struct stat held {
  }, named{};
  if (fstat(fileFd_, &held) != 0 || fstatat(folderFd_, lockName_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
    Release();
    return Try::kAgain;
  }
  fileHeld_ = true;
  return TryFolderShared();
}

UpdateLock::Try UpdateLock::TryFolderShared() {
  if (flock(folderFd_, LOCK_SH | LOCK_NB) == 0) {
    folderHeld_ = true;
    return Try::kHeld;
  }
  if (errno == EWOULDBLOCK || errno == EINTR) return Try::kBusy;
  return Try::kHeld;  // a folder that cannot be locked leaves the lock file to keep copies apart
}

UpdateLock::Try UpdateLock::TryFolder() {
  if (flock(folderFd_, LOCK_EX | LOCK_NB) == 0) {
    folderHeld_ = true;
    return Try::kHeld;
  }
  return errno == EWOULDBLOCK || errno == EINTR ? Try::kBusy : Try::kNoLocks;
}

void UpdateLock::Release() {
  if (fileFd_ >= 0) {
    // Removed while still held: whoever waits on it then finds it gone and makes another.
    if (fileHeld_) unlinkat(folderFd_, lockName_.c_str(), 0);
    close(fileFd_);
    fileFd_ = -1;
  }
  if (folderHeld_) flock(folderFd_, LOCK_UN);
  fileHeld_ = folderHeld_ = madeFile_ = false;
}

}  // namespace tessolin::records
