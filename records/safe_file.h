#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "records/update_lock.h"

namespace tessolin::records {

// File operations on raw byte paths for a small file that the player owns and that other
// copies of the game may rewrite at the same moment.

// The largest file read or written, far beyond any real record file: a larger one, such
// as a sparse file of many gigabytes, is never read into memory, and never replaced.
inline constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

// A file's bytes, read in one go.
class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(std::size_t size) : data_(new char[size]), size_(size) {}
  std::string_view View() const { return {data_.get(), size_}; }
  char* Data() { return data_.get(); }
  void Shrink(std::size_t size) { size_ = size; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

// The bytes of a regular file; nothing when the path names anything else (a pipe, a
// device, a folder), is missing, cannot be read or is larger than kMaxFileBytes. Never
// blocks and never creates a file.
std::optional<FileBytes> ReadRegularFile(const std::string& path);

// One read-modify-write of a file, serialised with any other doing the same on that file.
// Symbolic links are followed: the file they lead to is replaced and the links stay. In a
// folder another user may write, only links of the player's or the superuser's are
// followed, by reads too (Resolve), and the file is never written in such a folder.
// Another copy holding the lock for longer than kLockWait makes the update refused.
inline constexpr std::chrono::milliseconds kLockWait{2000};

// A write that lives longer than this is one that was killed. A file dated this far in
// the future is one too, left before the clock was set back.
inline constexpr std::chrono::seconds kLeftoverAge{60};

// Removes the temporary file that a killed write of the file at `path` left beside it, if
// it was changed at least kLeftoverAge ago (or ahead): a regular file of the player's only,
// under the one name the player's writes use while they hold the lock. Links are not
// followed, nothing else is touched, and the folder is not listed, however large.
void RemoveLeftovers(const std::string& path);

// Makes the folders missing on the way to the file at `path`, mode 0700, by the same
// road Resolve takes; makes nothing where it would not lead.
void MakeFoldersFor(const std::string& path);

class FileUpdate {
 public:
  explicit FileUpdate(const std::string& path, std::chrono::milliseconds lockWait = kLockWait);
  ~FileUpdate();
  FileUpdate(const FileUpdate&) = delete;
  FileUpdate& operator=(const FileUpdate&) = delete;

  // False when the file must not be replaced: it is not a regular file, cannot be read
  // (its contents would be lost) or is larger than kMaxFileBytes, or the file or its
  // folder is not writable, or another user may change the folder.
  bool Writable() const { return writable_; }
  // The folder that was refused because another user may change it; empty otherwise.
  const std::string& RefusedFolder() const { return refusedFolder_; }
  // What the file holds now; empty when it does not exist.
  std::string_view Old() const { return old_.View(); }

  // Replaces the file by `parts` joined, in one step: a reader sees either the old file or
  // the new one, also when the program is killed on the way. The new file keeps the old
  // one's mode, access list and other extended attributes, and its owner and group where
  // the system allows. Where these cannot all be kept, or the player may write the file but
  // not its folder (a folder that players share, set up by its owner), the file is written
  // in place instead, and the old bytes are put back should that write fail. False when
  // refused, also when the new file would be larger than kMaxFileBytes or than the system
  // lets this process make one; the file is then unchanged and nothing is left beside it.
  bool Replace(std::span<const std::string_view> parts);

 private:
  // Writes `parts` to a temporary file, unnamed or named, and renames it over the file.
  // Sets keptAll_ false when the old file's attributes could not all be given to it.
  bool PutInPlace(std::span<const std::string_view> parts, bool unnamed);
  // What the old file had, given to the new one at `fd`.
  bool KeepAttributes(int fd);
  bool WriteInPlace(std::span<const std::string_view> parts);

  std::string folder_;  // the folder of the file the links lead to
  std::string name_;    // that file's name in it
  std::string refusedFolder_;
  int folderFd_ = -1;
  int oldFd_ = -1;  // the old file, as it was read
  UpdateLock lock_;
  bool writable_ = false;
  bool exists_ = false;
  bool inPlace_ = false;
  bool keptAll_ = true;
  unsigned mode_ = 0;
  unsigned owner_ = 0, group_ = 0;
  FileBytes old_;
};

}  // namespace tessolin::records
