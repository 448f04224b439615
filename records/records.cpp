#include "records/records.h"

#include <array>

#include "records/ini_file.h"
#include "records/record_location.h"

namespace tessolin::records {

namespace {

constexpr const char* kSections[kRecordDifficulties + 1] = {"", "easy", "normal", "hard"};
constexpr char kDefaultName[] = "佚名";

std::array<ProfileKey, 2> RecordKeys(int d) { return {{{kSections[d], "name"}, {kSections[d], "score"}}}; }

std::int32_t ScoreIn(const std::optional<std::string>& score) {
  return ParseProfileInteger(score.value_or(std::string()), 0);
}

void Take(RecordTable& table, int d, const std::optional<std::string>& name,
          const std::optional<std::string>& score) {
  table.RecordName[d] = name.value_or(kDefaultName);
  table.RecordScore[d] = ScoreIn(score);
  table.FileScore[d] = table.RecordScore[d];
}

constexpr std::size_t kTableKeyCount = 2 * kRecordDifficulties;
// Where difficulty d's name and score stand among the table's keys.
constexpr std::size_t NameIndex(int d) { return static_cast<std::size_t>(d - 1); }
constexpr std::size_t ScoreIndex(int d) { return static_cast<std::size_t>(d - 1 + kRecordDifficulties); }

// Every name, then every score: the order the table has always been read in.
std::array<ProfileKey, kTableKeyCount> TableKeys() {
  std::array<ProfileKey, kTableKeyCount> keys;
  for (int d = 1; d <= kRecordDifficulties; ++d) {
    keys[NameIndex(d)] = {kSections[d], "name"};
    keys[ScoreIndex(d)] = {kSections[d], "score"};
  }
  return keys;
}

void TakeAll(RecordTable& table, const ProfileValues& values) {
  for (int d = 1; d <= kRecordDifficulties; ++d) {
    Take(table, d, values[NameIndex(d)], values[ScoreIndex(d)]);
  }
}

}  // namespace

RecordTable::RecordTable() = default;
RecordTable::~RecordTable() = default;

void LoadRecords(RecordTable& table) {
  LoadRecords(table, RecordFilePath());
  table.MakeFolder = true;
}

void LoadRecords(RecordTable& table, const std::string& path) {
  table.RecordFile = std::make_unique<IniFile>(path);
  table.MakeFolder = false;
  TakeAll(table, table.RecordFile->ReadValues(TableKeys()));
}

void RefreshRecord(RecordTable& table, int d) {
  const auto keys = RecordKeys(d);
  const ProfileValues values = table.RecordFile->ReadValues(keys);
  if (ScoreIn(values[1]) != table.FileScore[d]) Take(table, d, values[0], values[1]);
}

void WriteRecord(RecordTable& table, int d) {
  if (table.MakeFolder) MakeRecordFolder(table.RecordFile->FileName());
  const auto keys = RecordKeys(d);
  bool theirs = false;
  ProfileValues inFile;
  table.RecordFile->Update(keys, [&](const ProfileValues& now) {
    const std::int32_t score = ScoreIn(now[1]);
    theirs = score != table.FileScore[d] && score >= table.RecordScore[d];
    if (theirs) {
      inFile = now;
      return ProfileValues(2);
    }
    return ProfileValues{table.RecordName[d], std::to_string(table.RecordScore[d])};
  });
  if (theirs) {
    Take(table, d, inFile[0], inFile[1]);
  } else {
    table.FileScore[d] = table.RecordScore[d];
  }
}

void ResetRecords(RecordTable& table) {
  if (table.MakeFolder) MakeRecordFolder(table.RecordFile->FileName());
  const std::array<ProfileKey, kTableKeyCount> keys = TableKeys();
  ProfileValues defaults(kTableKeyCount);
  for (int d = 1; d <= kRecordDifficulties; ++d) {
    defaults[NameIndex(d)].emplace(kDefaultName);
    defaults[ScoreIndex(d)].emplace("0");
  }
  table.RecordFile->Update(keys, [&](const ProfileValues&) { return defaults; });
  // What the file holds now, read back from what was written.
  TakeAll(table, defaults);
}

}  // namespace tessolin::records
