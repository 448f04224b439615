#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/gbk_decoder.h"
#include "records/ini_file.h"
#include "records/ini_lines.h"

namespace tessolin::records::ini {

// One pass over the file for a set of keys: where each key's line is, and where each
// section ends. Keys that name the same key (letter case aside) share one slot.
class KeyScan {
 public:
  struct Section {
    explicit Section(std::string_view n) : name(n) {}
    Wanted name;
    bool found = false;
    bool closed = false;
    Line insertAfter;  // its header or its last key line
    int keysLeft = 0;
  };
  struct Slot {
    Slot(int s, std::string_view n) : section(s), name(n) {}
    int section = 0;
    Wanted name;
    bool found = false;
    Line line;
    KeyLine key;
  };

  KeyScan(std::string_view bytes, std::span<const ProfileKey> keys);

  std::string_view Bytes() const { return bytes_; }
  const std::vector<Section>& Sections() const { return sections_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  int SlotOf(std::size_t key) const { return slotOf_[key]; }

  // Every key's value, in the order the keys were given.
  ProfileValues Values();
  std::optional<std::string> Value(std::size_t key);

 private:
  int SlotFor(const ProfileKey& k);
  bool MayOpen(std::size_t bracket) const;
  bool Opens(std::size_t bracket, std::size_t& begin) const;
  std::size_t NextOpener(std::size_t from) const;
  void MarkOpeners();
  bool Done() const;
  void Header(const Line& line, std::string_view inside);
  void Key(const Line& line, const KeyLine& key);
  void Run();

  std::string_view bytes_;
  // One per read: Qt's decoder is opened only when that read looks at bytes beyond ASCII.
  GbkDecoder text_;
  std::vector<Section> sections_;
  std::vector<Slot> slots_;
  std::vector<int> slotOf_;
  int active_ = -1;
  std::array<bool, 256> opens_{};
};

}  // namespace tessolin::records::ini
