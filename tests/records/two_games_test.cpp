// Two copies of the game on one record file, in one process (two tables) and in two.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

#include "records/ini_file.h"
#include "records/records.h"
#include "support/case_name.h"
#include "support/record_files.h"

namespace tessolin::records {

namespace {

using TwoGames = RecordFolder;

std::string NameFor(int score) {
  std::string name = "n";
  name += std::to_string(score);
  return name;
}

// The second game loaded the file before the first stored its record.
TEST_F(TwoGames, ARecordStoredByAnotherGameIsNeverLowered) {
  RecordTable first, second;
  LoadRecords(first, Path());
  LoadRecords(second, Path());
  first.SetRecord(1, "甲", 100);
  WriteRecord(first, 1);

  // At its time-out the second game sees the stored 100, so 50 is no record.
  RefreshRecord(second, 1);
  EXPECT_EQ(second.RecordName(1), "甲");
  EXPECT_EQ(second.RecordScore(1), 100);

  // Had it taken 50 before the first game's write, its write keeps the 100 and takes it.
  RecordTable late;
  LoadRecords(late, Path());
  first.SetRecord(1, "丙", 200);
  WriteRecord(first, 1);
  late.SetRecord(1, "乙", 150);
  WriteRecord(late, 1);
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk("[easy]\nname=丙\nscore=200\n")));
  EXPECT_EQ(late.RecordName(1), "丙") << "the table shows what the file holds";
  EXPECT_EQ(late.RecordScore(1), 200);

  // A lower one stored meanwhile is beaten as usual.
  late.SetRecord(1, "丁", 300);
  first.SetRecord(1, "戊", 250);
  WriteRecord(first, 1);
  WriteRecord(late, 1);
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk("[easy]\nname=丁\nscore=300\n")));
}

// With one game the file changes only by its own writes: a record is written as asked,
// also when it is lower than the one before.
TEST_F(TwoGames, OneGameAloneWritesWhatItIsGiven) {
  RecordTable table;
  LoadRecords(table, Path());
  for (int score : {500, 20, 0, -3}) {
    table.SetRecord(2, NameFor(score), score);
    WriteRecord(table, 2);
    RefreshRecord(table, 2);
    EXPECT_EQ(table.RecordScore(2), score);
    RecordTable fresh;
    LoadRecords(fresh, Path());
    EXPECT_EQ(fresh.RecordName(2), NameFor(score));
    EXPECT_EQ(fresh.RecordScore(2), score);
  }
}

struct LockRoad {
  const char* what;
  bool lockNameTaken;  // by a folder, so that the writers lock the record file's folder
};

const LockRoad kLockRoads[] = {{"a lock file", false}, {"the folder's lock", true}};

class TwoWriters : public RecordFolder, public ::testing::WithParamInterface<LockRoad> {};

// Each child counts one key of its own and one they share, read and written back each
// time; a count lost to the other's write shows as a total below the sum.
TEST_P(TwoWriters, InTwoProcessesLoseNoUpdate) {
  constexpr int kRounds = 150;
  PutBytes(Path(), "[notes]\nkept=1\n");
  QStringList entries{"score.ini"};
  if (GetParam().lockNameTaken) {
    ASSERT_EQ(mkdir(Path(".score.ini.lock").c_str(), 0700), 0);
    entries.prepend(".score.ini.lock");
  }
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const std::array<const char*, 2> own = {"easy", "hard"};
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      close(go[1]);
      char byte;
      (void)!read(go[0], &byte, 1);  // both start together, when the parent lets go
      IniFile ini(Path());
      for (int i = 0; i < kRounds; ++i) {
        const ProfileKey keys[] = {{own[static_cast<std::size_t>(c)], "count"}, {"normal", "count"}};
        ini.Update(keys, [](const ProfileValues& now) {
          ProfileValues next;
          for (const auto& v : now)
            next.push_back(std::to_string(ParseProfileInteger(v.value_or(""), 0) + 1));
          return next;
        });
      }
      _exit(0);
    }
  }
  close(go[0]);
  close(go[1]);
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  IniFile ini(Path());
  EXPECT_EQ(ini.ReadInteger("easy", "count", 0), kRounds);
  EXPECT_EQ(ini.ReadInteger("hard", "count", 0), kRounds);
  EXPECT_EQ(ini.ReadInteger("normal", "count", 0), 2 * kRounds);
  EXPECT_EQ(ini.ReadInteger("notes", "kept", 0), 1);
  EXPECT_EQ(Entries(), entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoWriters, ::testing::ValuesIn(kLockRoads), NameFromWhat());

}  // namespace

}  // namespace tessolin::records
