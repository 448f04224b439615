#pragma once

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

// New contents are first written to an unnamed file where the filesystem has them, and to
// a named one beside the old file elsewhere; this makes every replacement take the named
// road, as on such a filesystem.
void UseNamedTemporaryFiles(bool named);

// One read-modify-write of a file, serialised with any other doing the same on that file.
// Symbolic links are followed: the file they lead to is replaced and the links stay. In a
// sticky folder that anyone may write to, a link of someone other than the player or the
// folder's owner is not followed, by reads either, as the system itself would refuse.
// Another copy holding the lock for longer than kLockWait makes the update refused.
inline constexpr std::chrono::milliseconds kLockWait{2000};

// A write that lives longer than this is one that was killed.
inline constexpr std::chrono::seconds kLeftoverAge{60};

// Removes the temporary files that killed writes of the file at `path` left beside it,
// those changed at least kLeftoverAge ago: regular files of the player's only, whose names
// only the game's writes make. Links are not followed, and nothing else is touched.
void RemoveLeftovers(const std::string& path);

class FileUpdate {
 public:
  explicit FileUpdate(const std::string& path, std::chrono::milliseconds lockWait = kLockWait);
  ~FileUpdate();
  FileUpdate(const FileUpdate&) = delete;
  FileUpdate& operator=(const FileUpdate&) = delete;

  // False when the file must not be replaced: it is not a regular file, cannot be read
  // (its contents would be lost) or is larger than kMaxFileBytes, or the file or its
  // folder is not writable.
  bool Writable() const { return writable_; }
  // What the file holds now; empty when it does not exist.
  std::string_view Old() const { return old_.View(); }

  // Replaces the file by `parts` joined, in one step: a reader sees either the old file or
  // the new one, also when the program is killed on the way. The new file keeps the old
  // one's mode, and its owner and group where the system allows. False when refused, also
  // when the new file would be larger than kMaxFileBytes; the file is then unchanged and
  // nothing is left beside it.
  bool Replace(std::span<const std::string_view> parts);

 private:
  // Writes `parts` to a temporary file, unnamed or named, and renames it over the file.
  bool PutInPlace(std::span<const std::string_view> parts, bool unnamed);

  std::string folder_;  // the folder of the file the links lead to
  std::string name_;    // that file's name in it
  int folderFd_ = -1;
  UpdateLock lock_;
  bool writable_ = false;
  bool exists_ = false;
  unsigned mode_ = 0;
  unsigned owner_ = 0, group_ = 0;
  FileBytes old_;
};

}  // namespace tessolin::records
