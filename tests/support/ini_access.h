#pragma once

// What the tests and the fuzzer ask of a profile file one key at a time, and its lists of
// sections and keys. The game itself reads and writes its keys in one go (ReadValues,
// Update), so none of this is part of it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/ini_file.h"

namespace tessolin::records {

// The first matching section and, inside it, the first matching key win; names match
// without regard to case. Missing file, section or key gives `def`.
std::string ReadString(const IniFile& file, std::string_view section, std::string_view key,
                       const std::string& def);
std::int32_t ReadInteger(const IniFile& file, std::string_view section, std::string_view key, std::int32_t def);
// Section names in file order, and the key names of the first matching section.
std::vector<std::string> ReadSections(const IniFile& file);
std::vector<std::string> ReadSection(const IniFile& file, std::string_view section);

// Replaces the value in its line, or adds the key at the end of its section, or adds the
// section at the end of the file; ReadString gives the value back. Throws RecordWriteError
// when the file cannot be written; the file then stays as it was.
void WriteString(IniFile& file, std::string_view section, std::string_view key, std::string_view value);
void WriteInteger(IniFile& file, std::string_view section, std::string_view key, std::int32_t value);

}  // namespace tessolin::records
