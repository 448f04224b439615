// Another process holding the lock of a write: a copy of the game stopped in the middle of
// one, or anyone who can open the folder. The write waits a little, never for ever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "records/records.h"
#include "records/safe_file.h"
#include "refused_write.h"
#include "support/case_name.h"
#include "support/record_files.h"

namespace tessolin::records {

namespace {

using Clock = std::chrono::steady_clock;

// A process of its own holding an exclusive lock on `path` (a folder when it ends in '/',
// else a file, made if missing) until Release; or, given `thenDo`, until that is done.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path, const std::function<void()>& thenDo = nullptr) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(go_) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(go_[1]);
      const bool folder = path.ends_with('/');
      const int fd = open(path.c_str(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY | O_CREAT, 0600);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      (void)!write(ready[1], "x", 1);
      if (thenDo) {
        thenDo();
        _exit(0);
      }
      char byte;
      (void)!read(go_[0], &byte, 1);  // until the test lets go, or ends
      _exit(0);
    }
    close(ready[1]);
    close(go_[0]);
    char byte;
    held_ = child_ > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  bool Held() const { return held_; }
  void Release() {
    if (child_ <= 0) return;
    close(go_[1]);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }

 private:
  int go_[2] = {-1, -1};
  pid_t child_ = -1;
  bool held_ = false;
};

class Lock : public RecordFolder {
 protected:
  void SetUp() override {
    RecordFolder::SetUp();
    PutBytes(Path(), start_);
  }
  // The lock file of the record file's writes.
  std::string LockPath() const { return Path(".score.ini.lock"); }
  // The file as it is read now, with 乙 60 as the new easy record in memory; its writes
  // wait for a held lock as long as the game's do, or as long as `wait`.
  void LoadWithNewRecord(RecordTable& table, std::chrono::milliseconds wait = kLockWait) {
    LoadRecords(table, Path(), MissingFolder::Refused, wait);
    table.SetRecord(1, "乙", 60);
    wait_ = wait;
  }
  // The write gives up a little after the wait, and the file keeps what it had.
  void ExpectRefusedInTime(RecordTable& table) const {
    const auto start = Clock::now();
    ExpectWriteRefused(table, 1, Path());
    EXPECT_GE(Clock::now() - start, wait_) << "gave up before the wait was over";
    EXPECT_LT(Clock::now() - start, wait_ + std::chrono::seconds(1));
    EXPECT_EQ(Shown(GetBytes(Path())), Shown(start_));
  }
  // The write goes through at once: nobody holds it up.
  void ExpectStoredAtOnce(RecordTable& table) const {
    const auto start = Clock::now();
    WriteRecord(table, 1);
    EXPECT_LT(Clock::now() - start, kLockWait) << "the write waited";
    EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk("[easy]\nname=乙\nscore=60\n")));
  }

  const QByteArray start_ = Gbk("[easy]\nname=甲\nscore=50\n");
  std::chrono::milliseconds wait_ = kLockWait;
};

// Long enough for a lock to be tried more than once; one test waits the game's own time.
constexpr std::chrono::milliseconds kShortWait{100};

// The write is refused, at most a little after the wait, and the record it carried is
// written once the other lets go.
TEST_F(Lock, ALockHeldByAnotherRefusesTheWriteAndLosesNothing) {
  HeldLock other(LockPath());
  ASSERT_TRUE(other.Held());
  RecordTable table;
  LoadWithNewRecord(table, kShortWait);
  ExpectRefusedInTime(table);
  EXPECT_THROW(ResetRecords(table), RecordWriteError);
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(start_));
  EXPECT_EQ(table.RecordName(1), "乙");
  EXPECT_EQ(table.RecordScore(1), 60);

  other.Release();
  WriteRecord(table, 1);
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk("[easy]\nname=乙\nscore=60\n")));
  EXPECT_EQ(Entries(), QStringList{"score.ini"}) << "the lock file stays only while held";
}

// A copy that locks the folder instead (its lock name was taken when it began) keeps out a
// copy that finds the name free meanwhile: the two kinds of lock exclude each other. The
// folder's lock is anyone's who can open the folder, so such a one holds the write up too,
// for the wait at most; the game's own data folder is the player's alone.
TEST_F(Lock, AFolderLockedByAnotherCopyHoldsTheLockFilesHolderUp) {
  RecordTable table;
  LoadWithNewRecord(table);
  {
    HeldLock other(Folder() + "/", [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      PutBytes(Path(), start_ + Gbk("[hard]\nname=丙\nscore=70\n"));
    });
    ASSERT_TRUE(other.Held());
    WriteRecord(table, 1);
  }
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk("[easy]\nname=乙\nscore=60\n[hard]\nname=丙\nscore=70\n")));
  EXPECT_EQ(Entries(), QStringList{"score.ini"});

  PutBytes(Path(), start_);
  HeldLock stopped(Folder() + "/");
  ASSERT_TRUE(stopped.Held());
  RecordTable late;
  LoadWithNewRecord(late, kShortWait);
  ExpectRefusedInTime(late);
}

// A copy killed in the middle of a write leaves its lock file, but no lock.
TEST_F(Lock, ALockFileLeftByAKilledCopyHoldsNoWriteUp) {
  const int fd = open(LockPath().c_str(), O_RDONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  close(fd);
  RecordTable table;
  LoadWithNewRecord(table);
  ExpectStoredAtOnce(table);
  EXPECT_EQ(Entries(), QStringList{"score.ini"});
}

struct TakenName {
  const char* what;
  // Puts something other than a lock file of the player's at `path`, beside `folder`.
  void (*make)(const std::string& folder, const std::string& path);
  bool needsRoot;
};

void MakeFolder(const std::string&, const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }
void MakePipe(const std::string&, const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }
void MakeLink(const std::string& folder, const std::string& path) {
  PutBytes(folder + "/mine", "the player's own\n");
  ASSERT_EQ(symlink("mine", path.c_str()), 0);
}
// Anyone who may write the folder can link there a file of the player's that she can
// open; the game must neither change its mode nor take it for its own lock file.
void MakeHardLink(const std::string& folder, const std::string& path) {
  PutBytes(folder + "/mine", "the player's own\n");
  ASSERT_EQ(chmod((folder + "/mine").c_str(), 0664), 0);
  ASSERT_EQ(link((folder + "/mine").c_str(), path.c_str()), 0);
}
void MakeEmptyHardLink(const std::string& folder, const std::string& path) {
  PutBytes(folder + "/empty", "");
  ASSERT_EQ(chmod((folder + "/empty").c_str(), 0600), 0);
  ASSERT_EQ(link((folder + "/empty").c_str(), path.c_str()), 0);
}
void MakeSharedFile(const std::string&, const std::string& path) {
  PutBytes(path, "");
  ASSERT_EQ(chmod(path.c_str(), 0664), 0);
}
void MakeOthersFile(const std::string&, const std::string& path) {
  PutBytes(path, "");
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
}

const TakenName kTakenNames[] = {
    {"a folder", MakeFolder, false},
    {"a named pipe", MakePipe, false},
    {"a link to a file of the player's", MakeLink, false},
    {"another user's file", MakeOthersFile, true},
    {"a hard link to a file of the player's", MakeHardLink, false},
    {"a hard link to an empty private file", MakeEmptyHardLink, false},
    {"a file of the player's the group may open", MakeSharedFile, false},
};

class LockNameTaken : public Lock, public ::testing::WithParamInterface<TakenName> {
 protected:
  void SetUp() override {
    Lock::SetUp();
    if (GetParam().needsRoot && geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file away";
    GetParam().make(Folder(), LockPath());
    entries_ = Entries();
    alarm(30);  // a pipe opened for the lock would block; fail instead of hanging
  }
  void TearDown() override { alarm(0); }

  QStringList entries_;
};

// The folder is locked instead, and what has the name is left as it is. Another copy
// writing meanwhile under the folder's lock loses nothing.
TEST_P(LockNameTaken, TheFolderIsLockedInstead) {
  struct stat before {};
  ASSERT_EQ(lstat(LockPath().c_str(), &before), 0);
  RecordTable table;
  LoadWithNewRecord(table);
  {
    const QByteArray theirs = start_ + Gbk("[hard]\nname=丙\nscore=70\n");
    HeldLock other(Folder() + "/", [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      PutBytes(Path(), theirs);
    });
    ASSERT_TRUE(other.Held());
    WriteRecord(table, 1);
  }
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk("[easy]\nname=乙\nscore=60\n[hard]\nname=丙\nscore=70\n")));
  struct stat after {};
  ASSERT_EQ(lstat(LockPath().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(Entries(), entries_);
  if (Exists(Path("mine"))) {
    EXPECT_EQ(GetBytes(Path("mine")), "the player's own\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LockNameTaken, ::testing::ValuesIn(kTakenNames), NameFromWhat());

// Held by another all the while, the folder's lock refuses the write as the lock file's
// does, after the game's own wait.
TEST_F(Lock, AFolderLockInsteadIsWaitedForNoLongerThanTheLockFile) {
  ASSERT_EQ(mkdir(LockPath().c_str(), 0700), 0);
  HeldLock other(Folder() + "/");
  ASSERT_TRUE(other.Held());
  RecordTable table;
  LoadWithNewRecord(table);
  ExpectRefusedInTime(table);
}

}  // namespace

}  // namespace tessolin::records
