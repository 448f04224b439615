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
  // Each key's stored form; the keys with a value, each slot once, in the order given.
  std::vector<std::size_t> TakeValues(const ProfileValues& values);
  // The old bytes with values replaced and keys added to sections the file has; whether
  // a key went at the very end. Keys of sections it lacks are put aside for AppendSections.
  bool EditInPlace(const std::vector<std::size_t>& order);
  // The sections the file lacks, at its end, each after a blank line.
  void AppendSections(bool insertedAtEnd);
  const std::string& Own(std::string text) { return owned_.emplace_back(std::move(text)); }
  // A new key line's start: the name in GBK and its '='.
  const std::string& KeyPart(std::string_view key);

  const KeyScan& scan_;
  std::span<const ProfileKey> keys_;
  std::string_view eol_;
  std::vector<const std::string*> stored_;          // per slot
  std::vector<std::vector<std::size_t>> appended_;  // per section: its keys to add
  std::vector<std::size_t> sectionOrder_;           // the sections to add, in order
  std::deque<std::string> owned_;
  std::vector<std::string_view> parts_;
};

}  // namespace tessolin::records::ini
