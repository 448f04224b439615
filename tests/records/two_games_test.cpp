// Two copies of the game on one record file, in one process (two tables) and in two.
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "records/ini_file.h"
#include "records/records.h"
#include "support/case_name.h"
#include "support/ini_access.h"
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

// With one game the file changes only by its own writes: each record it makes is stored.
TEST_F(TwoGames, OneGameAloneStoresEachRecordItMakes) {
  RecordTable table;
  LoadRecords(table, Path());
  for (int score : {20, 500, 501}) {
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

// The file is read again at the moment of writing, so what this game's table believed it
// held counts for nothing: a reset of this game's does not let it lower another's record.
TEST_F(TwoGames, NoRecordIsLoweredWhateverTheTableSaw) {
  struct Case {
    const char* what;
    bool resetFirst;  // the second game reset the records before the first stored its own
    bool refreshed;   // the second game looked at the file after that
  };
  const Case cases[] = {
      {"reset, then the other's record, then the time-out", true, false},
      {"reset and looked again, then the other's record", true, true},
      {"the other's record before any reset", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutBytes(Path(), Gbk("[hard]\nname=甲\nscore=750\n"));
    RecordTable second;
    LoadRecords(second, Path());
    if (c.resetFirst) ResetRecords(second);
    if (c.refreshed) RefreshRecord(second, 3);
    if (c.resetFirst) {
      // The first game is a process of its own, as another copy of the game is.
      const pid_t first = fork();
      ASSERT_GE(first, 0);
      if (first == 0) {
        RecordTable table;
        LoadRecords(table, Path());
        table.SetRecord(3, "乙", 750);
        _exit(WriteRecord(table, 3) ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(first, &status, 0), first);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first game's record was not stored";
    }
    // The second game's time-out: a score above its own table's, below the file's.
    second.SetRecord(3, "丙", 600);
    EXPECT_FALSE(WriteRecord(second, 3));
    const std::string holder = c.resetFirst ? "乙" : "甲";
    RecordTable file;
    LoadRecords(file, Path());
    EXPECT_EQ(file.RecordName(3), holder);
    EXPECT_EQ(file.RecordScore(3), 750);
    EXPECT_EQ(second.RecordName(3), holder) << "the table shows what the file holds";
    EXPECT_EQ(second.RecordScore(3), 750);
  }
}

struct LockRoad {
  const char* what;
  int writers;
  // Something other than a lock file at the lock name: so that the writers lock the
  // record file's folder instead all the while, or by turns as it comes and goes.
  enum Name { kFree, kTaken, kComingAndGoing } name;
  // Every other writer is another user, sharing a file of the superuser's folder that
  // they may write but not replace: they lock the folder, the others a lock file.
  bool mixedUsers;
};

const LockRoad kLockRoads[] = {
    {"a lock file", 2, LockRoad::kFree, false},
    {"the folder's lock", 2, LockRoad::kTaken, false},
    {"four writers, a lock file", 4, LockRoad::kFree, false},
    {"four writers, the folder's lock", 4, LockRoad::kTaken, false},
    {"four writers, a lock name that comes and goes", 4, LockRoad::kComingAndGoing, false},
    {"players sharing the superuser's folder", 4, LockRoad::kFree, true},
    {"players sharing it, a lock name that comes and goes", 4, LockRoad::kComingAndGoing, true},
};

class TwoWriters : public RecordFolder, public ::testing::WithParamInterface<LockRoad> {
 protected:
  TwoWriters() : RecordFolder(InMemory{}) {}
  void SetUp() override {
    RecordFolder::SetUp();
    if (GetParam().mixedUsers && geteuid() != 0)
      GTEST_SKIP() << "only the superuser can write as another user";
    if (GetParam().mixedUsers && !OthersCanReach(Folder()))
      GTEST_SKIP() << "another user cannot reach " << Folder();
  }
  void TearDown() override {
    if (toggler_ > 0) {
      kill(toggler_, SIGKILL);
      waitpid(toggler_, nullptr, 0);
    }
    rmdir(Path(".score.ini.lock").c_str());
  }
  // Makes a folder at the lock name and takes it away again, without end.
  void StartToggler() {
    toggler_ = fork();
    ASSERT_GE(toggler_, 0);
    if (toggler_ == 0) {
      const std::string name = Path(".score.ini.lock");
      for (;;) {
        if (mkdir(name.c_str(), 0700) == 0) {
          usleep(200);
          rmdir(name.c_str());
        }
        usleep(100);
      }
    }
  }

  pid_t toggler_ = -1;
};

// Each child counts one key of its own and one they share, read and written back each
// time; a count lost to another's write shows as a total below the sum. A write refused
// because another held the lock too long is tried again: it stored nothing.
TEST_P(TwoWriters, InSeveralProcessesLoseNoUpdate) {
  const LockRoad& road = GetParam();
  constexpr int kRounds = 150;
  constexpr uid_t kOther = 65534;
  PutBytes(Path(), "[notes]\nkept=1\n");
  QStringList entries{"score.ini"};
  if (road.name == LockRoad::kTaken) {
    ASSERT_EQ(mkdir(Path(".score.ini.lock").c_str(), 0700), 0);
    entries.prepend(".score.ini.lock");
  }
  if (road.mixedUsers) {
    ASSERT_EQ(chmod(Folder().c_str(), 0755), 0);
    ASSERT_EQ(chmod(Path().c_str(), 0666), 0);
  }
  if (road.name == LockRoad::kComingAndGoing) StartToggler();
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<std::string> own;
  for (int c = 0; c < road.writers; ++c) own.push_back("own" + std::to_string(c));
  std::vector<pid_t> children;
  for (int c = 0; c < road.writers; ++c) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(go[1]);
      if (road.mixedUsers && c % 2 == 1 &&
          (setgroups(0, nullptr) != 0 || setresgid(kOther, kOther, kOther) != 0 ||
           setresuid(kOther, kOther, kOther) != 0)) {
        _exit(3);
      }
      char byte;
      (void)!read(go[0], &byte, 1);  // all start together, when the parent lets go
      IniFile ini(Path());
      int refusals = 0;
      for (int i = 0; i < kRounds;) {
        const ProfileKey keys[] = {{own[static_cast<std::size_t>(c)], "count"}, {"shared", "count"}};
        try {
          ini.Update(keys, [](const ProfileValues& now) {
            ProfileValues next;
            for (const auto& v : now)
              next.push_back(std::to_string(ParseProfileInteger(v.value_or(""), 0) + 1));
            return next;
          });
          ++i;
        } catch (const RecordWriteError&) {
          if (++refusals > 50) _exit(5);  // refused all along: not a lock held a while
        }
      }
      _exit(0);
    }
    children.push_back(child);
  }
  close(go[0]);
  close(go[1]);
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  if (toggler_ > 0) {
    kill(toggler_, SIGKILL);
    waitpid(toggler_, nullptr, 0);
    toggler_ = -1;
    rmdir(Path(".score.ini.lock").c_str());
  }
  IniFile ini(Path());
  for (const std::string& section : own) EXPECT_EQ(ReadInteger(ini, section, "count", 0), kRounds) << section;
  EXPECT_EQ(ReadInteger(ini, "shared", "count", 0), road.writers * kRounds);
  EXPECT_EQ(ReadInteger(ini, "notes", "kept", 0), 1);
  EXPECT_EQ(Entries(), entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoWriters, ::testing::ValuesIn(kLockRoads), NameFromWhat());

}  // namespace

}  // namespace tessolin::records
