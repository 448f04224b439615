#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace tessolin::records {

class IniFile;

// A write the system refused. The records code never catches it.
class RecordWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file keeps one record for each of the game's difficulties, numbered from 1.
inline constexpr int kRecordDifficulties = 3;

// Indexed by Difficulty 1..kRecordDifficulties; index 0 is unused. Names are UTF-8.
struct RecordTable {
  RecordTable();
  ~RecordTable();
  std::array<std::string, kRecordDifficulties + 1> RecordName;
  std::array<std::int32_t, kRecordDifficulties + 1> RecordScore{};
  // The score each section held when this table last read or wrote it: a different one
  // in the file now was put there by another copy of the game.
  std::array<std::int32_t, kRecordDifficulties + 1> FileScore{};
  std::unique_ptr<IniFile> RecordFile;  // opened by LoadRecords, kept to the end
  // The file's folder is made by the first write: the installed copy's data folder need
  // not exist, and start-up makes nothing.
  bool MakeFolder = false;
};

// The program's own record file (RecordFilePath).
void LoadRecords(RecordTable& table);
// The same on a path of the caller's choice (tests).
void LoadRecords(RecordTable& table, const std::string& path);
// Takes the file's record of difficulty d into the table if another copy of the game has
// changed it since this table last read or wrote it; otherwise the table stays as it is.
void RefreshRecord(RecordTable& table, int d);
// Stores RecordName[d] and RecordScore[d] in the file, name and score together. Should
// another copy of the game have stored a record at least as high since this table last
// read or wrote the file, that record stands and the table takes it instead.
void WriteRecord(RecordTable& table, int d);
// Writes the defaults of every difficulty at once and takes them into the table.
void ResetRecords(RecordTable& table);

}  // namespace tessolin::records
