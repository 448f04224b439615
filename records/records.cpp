#include "records/records.h"

#include <array>
#include <chrono>
#include <utility>

#include "records/ini_file.h"
#include "records/record_location.h"
#include "records/safe_file.h"

namespace tessolin::records {

namespace {

constexpr const char* kSections[kRecordDifficulties + 1] = {"", "easy", "normal", "hard"};
constexpr char kDefaultName[] = "佚名";

const char* SectionOf(int d) { return kSections[static_cast<std::size_t>(d)]; }

std::array<ProfileKey, 2> RecordKeys(int d) { return {{{SectionOf(d), "name"}, {SectionOf(d), "score"}}}; }

std::int32_t ScoreIn(const std::optional<std::string>& score) {
  return ParseProfileInteger(score.value_or(std::string()), 0);
}

constexpr std::size_t kTableKeyCount = 2 * kRecordDifficulties;
// Where difficulty d's name and score stand among the table's keys.
constexpr std::size_t NameIndex(int d) { return static_cast<std::size_t>(d - 1); }
constexpr std::size_t ScoreIndex(int d) { return static_cast<std::size_t>(d - 1 + kRecordDifficulties); }

// Every name, then every score: one read of the file takes them all, in this order.
std::array<ProfileKey, kTableKeyCount> TableKeys() {
  std::array<ProfileKey, kTableKeyCount> keys;
  for (int d = 1; d <= kRecordDifficulties; ++d) {
    keys[NameIndex(d)] = {SectionOf(d), "name"};
    keys[ScoreIndex(d)] = {SectionOf(d), "score"};
  }
  return keys;
}

}  // namespace

RecordTable::RecordTable() = default;
RecordTable::~RecordTable() = default;

void RecordTable::SetRecord(int d, std::string name, std::int32_t score) {
  recordName_[At(d)] = std::move(name);
  recordScore_[At(d)] = score;
}

const std::string& RecordTable::RecordFileName() const {
  static const std::string kNone;
  return recordFile_ ? recordFile_->FileName() : kNone;
}

void RecordTable::Take(int d, const std::optional<std::string>& name,
                       const std::optional<std::string>& score) {
  recordName_[At(d)] = name.value_or(kDefaultName);
  recordScore_[At(d)] = ScoreIn(score);
  fileScore_[At(d)] = recordScore_[At(d)];
}

void RecordTable::TakeAll(const ProfileValues& values) {
  for (int d = 1; d <= kRecordDifficulties; ++d) Take(d, values[NameIndex(d)], values[ScoreIndex(d)]);
}

void RecordTable::MakeFolderIfAsked() const {
  if (makeFolder_) MakeRecordFolder(recordFile_->FileName());
}

void RecordTable::Open(std::unique_ptr<IniFile> file, MissingFolder folder) {
  recordFile_ = std::move(file);
  makeFolder_ = folder == MissingFolder::Made;
  recordFile_->RemoveLeftovers();
  TakeAll(recordFile_->ReadValues(TableKeys()));
}

void LoadRecords(RecordTable& table) {
  const std::optional<std::string> path = RecordFilePath();
  // Without a folder to keep records in, the game plays on with the defaults, and every
  // write is refused rather than made anywhere else.
  if (!path) table.Open(std::make_unique<IniFile>(IniFile::Nowhere(kNoRecordPlace)), MissingFolder::Refused);
  else LoadRecords(table, *path, MissingFolder::Made);
}

void LoadRecords(RecordTable& table, const std::string& path, MissingFolder folder) {
  LoadRecords(table, path, folder, kLockWait);
}

void LoadRecords(RecordTable& table, const std::string& path, MissingFolder folder,
                 std::chrono::milliseconds lockWait) {
  table.Open(std::make_unique<IniFile>(path, lockWait), folder);
}

void RefreshRecord(RecordTable& table, int d) {
  const auto keys = RecordKeys(d);
  const ProfileValues values = table.recordFile_->ReadValues(keys);
  if (ScoreIn(values[1]) != table.fileScore_[RecordTable::At(d)]) table.Take(d, values[0], values[1]);
}

bool WriteRecord(RecordTable& table, int d) {
  table.MakeFolderIfAsked();
  const auto keys = RecordKeys(d);
  const std::size_t i = RecordTable::At(d);
  bool theirs = false;
  ProfileValues inFile;
  table.recordFile_->Update(keys, [&](const ProfileValues& now) {
    // Only a score above the file's own is stored, whatever this table last saw there:
    // another copy may have stored a higher one since, after a reset of this one's too.
    theirs = ScoreIn(now[1]) >= table.recordScore_[i];
    if (theirs) {
      inFile = now;
      return ProfileValues(2);
    }
    return ProfileValues{table.recordName_[i], std::to_string(table.recordScore_[i])};
  });
  if (theirs) {
    table.Take(d, inFile[0], inFile[1]);
  } else {
    table.fileScore_[i] = table.recordScore_[i];
  }
  return !theirs;
}

void ResetRecords(RecordTable& table) {
  table.MakeFolderIfAsked();
  const std::array<ProfileKey, kTableKeyCount> keys = TableKeys();
  ProfileValues defaults(kTableKeyCount);
  for (int d = 1; d <= kRecordDifficulties; ++d) {
    defaults[NameIndex(d)].emplace(kDefaultName);
    defaults[ScoreIndex(d)].emplace("0");
  }
  table.recordFile_->Update(keys, [&](const ProfileValues&) { return defaults; });
  // What the file holds now, read back from what was written.
  table.TakeAll(defaults);
}

}  // namespace tessolin::records
