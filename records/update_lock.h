#pragma once

#include <chrono>
#include <string>

namespace tessolin::records {

// Keeps apart the copies of the game that rewrite one file at the same moment, whichever
// user runs them. The lock is a file of the player's own beside it (".<name>.lock", mode
// 0600), so that no one else can take it; it is removed when released, and one left by a
// killed copy holds no one up. Where that file cannot be had (its name taken by something
// the game did not make, or a folder the player cannot write), the folder itself is locked
// instead. The two kinds exclude each other: a lock file's holder also holds the folder
// shared, and the folder's lock is exclusive.
class UpdateLock {
 public:
  enum class Outcome {
    kHeld,   // the update is alone
    kAlone,  // the system locks nothing here: the update goes on alone, as with one copy
    kBusy,   // another held it all the while
  };

  UpdateLock() = default;
  ~UpdateLock() { Release(); }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

  // Waits at most `wait` for the lock on the file `name` in the folder open as `folderFd`,
  // which stays open until Release. Without `lockFile`, as where the player may not make
  // files, only the folder is locked.
  Outcome Take(int folderFd, const std::string& name, std::chrono::milliseconds wait, bool lockFile = true);
  bool Held() const { return fileHeld_ || folderHeld_; }
  void Release();

 private:
  enum class Try { kHeld, kBusy, kAgain, kUnusable, kNoLocks };
  Try TryFile();
  Try TryFolder();
  // The folder shared, beside a held lock file.
  Try TryFolderShared();

  int folderFd_ = -1;  // not owned
  std::string lockName_;
  int fileFd_ = -1;  // the lock file, while held or tried
  bool fileHeld_ = false;
  bool madeFile_ = false;  // by this copy, in the attempt that holds it open
  bool folderHeld_ = false;
};

}  // namespace tessolin::records
