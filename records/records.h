#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

class IniFile;

// A write the system refused. The records code never catches it.
class RecordWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Indexed by Difficulty 1..3; index 0 is unused. Names are UTF-8.
struct RecordTable {
  RecordTable();
  ~RecordTable();
  std::array<std::string, 4> RecordName;
  std::array<std::int32_t, 4> RecordScore{};
  std::unique_ptr<IniFile> RecordFile;  // opened by LoadRecords, kept to the end
};

// "score.ini" beside the executable.
void LoadRecords(RecordTable& table);
// The same on a path of the caller's choice (tests).
void LoadRecords(RecordTable& table, const std::string& path);
void WriteRecord(RecordTable& table, int d);
void ResetRecords(RecordTable& table);
