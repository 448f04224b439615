#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/ini_file.h"
#include "records/ini_lines.h"
#include "records/ini_scan.h"

namespace tessolin::records::ini {

// The new file: the old bytes with each written value in place, new keys after their
// section's last key and new sections at the end, as writing them one by one would give.
class Rewrite {
 public:
  Rewrite(const KeyScan& scan, const ProfileValues& values, std::span<const ProfileKey> keys);

  std::span<const std::string_view> Parts() const { return parts_; }

 private:
  const std::string& Own(std::string text) { return owned_.emplace_back(std::move(text)); }
  // A new key line's start: the name in GBK and its '='.
  const std::string& KeyPart(std::string_view key);

  std::deque<std::string> owned_;
  std::vector<std::string_view> parts_;
};

}  // namespace tessolin::records::ini
