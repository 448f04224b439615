#pragma once

#include <array>
#include <cassert>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessolin::records {

class IniFile;

// A write the system refused. The records code never catches it.
class RecordWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file keeps one record for each of the game's difficulties, numbered from 1.
inline constexpr int kRecordDifficulties = 3;

class RecordTable;

// What a write does when the record file's folder is missing: refuse, as for a folder the
// player named, or make it first, as the installed copy's data folder must be.
enum class MissingFolder { Refused, Made };

// The program's own record file (RecordFilePath); its folder is made by the first write.
void LoadRecords(RecordTable& table);
// The same on a path of the caller's choice (tests). Loading also removes what writes
// killed long ago left beside the file (RemoveLeftovers).
void LoadRecords(RecordTable& table, const std::string& path, MissingFolder folder = MissingFolder::Refused);
// And with the longest time a write waits for another copy's to end.
void LoadRecords(RecordTable& table, const std::string& path, MissingFolder folder,
                 std::chrono::milliseconds lockWait);
// Takes the file's record of difficulty d into the table if another copy of the game has
// changed it since this table last read or wrote it; otherwise the table stays as it is.
void RefreshRecord(RecordTable& table, int d);
// Stores RecordName(d) and RecordScore(d) in the file, name and score together, if the
// score still beats the one the file holds at that moment. Otherwise the file's record,
// stored by another copy of the game, stands and the table takes it instead.
// False in that case.
bool WriteRecord(RecordTable& table, int d);
// Writes the defaults of every difficulty at once and takes them into the table.
void ResetRecords(RecordTable& table);

// The best name and score of each difficulty 1..kRecordDifficulties, and the file they
// live in. Names are UTF-8. Only the operations above touch the file.
class RecordTable {
 public:
  RecordTable();
  ~RecordTable();
  RecordTable(const RecordTable&) = delete;
  RecordTable& operator=(const RecordTable&) = delete;

  const std::string& RecordName(int d) const { return recordName_[At(d)]; }
  std::int32_t RecordScore(int d) const { return recordScore_[At(d)]; }
  // The new holder of difficulty d, in memory only: WriteRecord stores it.
  void SetRecord(int d, std::string name, std::int32_t score);
  // The record file's path; empty until LoadRecords.
  const std::string& RecordFileName() const;

 private:
  friend void LoadRecords(RecordTable& table);
  friend void LoadRecords(RecordTable& table, const std::string& path, MissingFolder folder,
                          std::chrono::milliseconds lockWait);
  friend void RefreshRecord(RecordTable& table, int d);
  friend bool WriteRecord(RecordTable& table, int d);
  friend void ResetRecords(RecordTable& table);

  static std::size_t At(int d) {
    assert(d >= 1 && d <= kRecordDifficulties);
    return static_cast<std::size_t>(d);
  }
  // Takes a record as the file holds it, missing values as their defaults.
  void Take(int d, const std::optional<std::string>& name, const std::optional<std::string>& score);
  // Every name, then every score, as ProfileValues in the order the table is read in.
  void TakeAll(const std::vector<std::optional<std::string>>& values);
  void MakeFolderIfAsked() const;
  // Takes `file` as the record file and reads the table from it.
  void Open(std::unique_ptr<IniFile> file, MissingFolder folder);

  // Index 0 is unused.
  std::array<std::string, kRecordDifficulties + 1> recordName_;
  std::array<std::int32_t, kRecordDifficulties + 1> recordScore_{};
  // The score each section held when this table last read or wrote it: a different one
  // in the file now was put there by another copy of the game.
  std::array<std::int32_t, kRecordDifficulties + 1> fileScore_{};
  std::unique_ptr<IniFile> recordFile_;  // opened by LoadRecords, kept to the end
  // The installed copy's data folder need not exist, and start-up makes nothing.
  bool makeFolder_ = false;
};

}  // namespace tessolin::records
