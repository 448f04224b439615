#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/profile_int.h"
#include "records/safe_file.h"

namespace tessolin::records {

// One key of one section.
struct ProfileKey {
  std::string_view section;
  std::string_view key;
};

// Per key, its value, or nothing where the file, the section or the key is missing.
using ProfileValues = std::vector<std::optional<std::string>>;

// A profile file in GBK: "[section]" lines open sections, "key=value" lines set keys.
// Nothing is cached: every read looks at the file on disk, every write replaces it at once.
// Names and values cross this interface as UTF-8; the path is raw bytes.
class IniFile {
 public:
  // Touches nothing on disk; a relative path is made absolute now. A write waits at most
  // `lockWait` for another copy's.
  explicit IniFile(const std::string& path, std::chrono::milliseconds lockWait = kLockWait);
  // A file with no place: every read finds nothing and every write is refused, naming the
  // file as `shownName`.
  static IniFile Nowhere(std::string shownName);

  // Empty for a file with no place.
  const std::string& FileName() const { return path_; }
  // The path as text for the player, decoded as well as its bytes allow.
  std::string ShownName() const;

  // Several values from one read of the file.
  ProfileValues ReadValues(std::span<const ProfileKey> keys) const;

  // Removes what writes of this file killed long ago left beside it (RemoveLeftovers).
  void RemoveLeftovers() const;

  // One read-modify-write, kept apart from any other copy of the game doing the same:
  // `change` is given the values of `keys` as the file holds them now and returns the
  // values to write, in the same order (nothing leaves that key alone). They reach the
  // file in one replacement and read back as after writing them one by one in order.
  // Throws RecordWriteError when refused; the file then stays as it was.
  void Update(std::span<const ProfileKey> keys,
              const std::function<ProfileValues(const ProfileValues&)>& change);

 private:
  IniFile() = default;

  std::string path_;
  std::string nowhere_;  // the shown name of a file with no place
  std::chrono::milliseconds lockWait_{0};
};

// A raw path as text for the player, decoded as well as its bytes allow.
std::string ShownPath(const std::string& path);

// Longest value a read gives back, in characters.
inline constexpr int kMaxProfileValue = 2047;

}  // namespace tessolin::records
