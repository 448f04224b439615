// Record files that are not what they seem, writers that die half-way, and links: in each
// case the game goes on, loses no record and leaves nothing behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "records/ini_file.h"
#include "records/records.h"
#include "records/safe_file.h"
#include "call_filters.h"
#include "refused_write.h"
#include "support/case_name.h"
#include "support/record_files.h"
#include "support/seed.h"

namespace tessolin::records {

namespace {

// The name the player's writes give their new file while they hold the lock, and so the
// only one a killed write of theirs can have left.
std::string LeftoverName() {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(geteuid()));
  return std::string(".score.ini.new-") + digits;
}

struct OddFile {
  const char* what;
  // Makes the thing at `path`, which lies in the private folder `folder`.
  void (*make)(const std::string& folder, const std::string& path);
};

void MakePipe(const std::string&, const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }

// A device of the test's own where the system lets it make one, so a fault here could
// never replace a real one.
void MakeLinkToDevice(const std::string& folder, const std::string& path) {
  const std::string device = folder + "/zero";
  const bool own = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
  ASSERT_EQ(symlink(own ? device.c_str() : "/dev/zero", path.c_str()), 0);
}

void MakeSocket(const std::string&, const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size());
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

void MakeUnreadable(const std::string&, const std::string& path) {
  PutBytes(path, Gbk("[easy]\nname=甲\nscore=50\n"));
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
}

const OddFile kOddFiles[] = {
    {"named pipe", MakePipe},
    {"link to a device", MakeLinkToDevice},
    {"socket", MakeSocket},
    {"unreadable file", MakeUnreadable},
};

struct Thing {
  mode_t type = 0;
  std::string link;
  bool operator==(const Thing&) const = default;
};

Thing Look(const std::string& path) {
  struct stat st {};
  Thing thing;
  if (lstat(path.c_str(), &st) != 0) return thing;
  thing.type = st.st_mode & S_IFMT;
  char target[256] = {};
  if (S_ISLNK(st.st_mode))
    thing.link.assign(target, static_cast<std::size_t>(readlink(path.c_str(), target, sizeof target)));
  return thing;
}

class OddRecordFile : public RecordFolder, public ::testing::WithParamInterface<OddFile> {
 protected:
  void SetUp() override {
    RecordFolder::SetUp();
    GetParam().make(Folder(), Path());
    if (geteuid() == 0 && std::string(GetParam().what) == "unreadable file") {
      GTEST_SKIP() << "the superuser reads any file";
    }
    entries_ = Entries();
    thing_ = Look(Path());
    // A read that blocks fails the test instead of hanging it.
    alarm(30);
  }
  void TearDown() override {
    alarm(0);
    chmod(Path().c_str(), 0600);
  }
  void ExpectUntouched() {
    EXPECT_EQ(Look(Path()), thing_);
    EXPECT_EQ(Entries(), entries_) << "nothing made beside it";
  }

  QStringList entries_;
  Thing thing_;
};

TEST_P(OddRecordFile, LoadsAsNoFileAndIsNeverWrittenOver) {
  RecordTable table;
  LoadRecords(table, Path());
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(table.RecordName(d), "佚名");
    EXPECT_EQ(table.RecordScore(d), 0);
  }
  RefreshRecord(table, 2);
  EXPECT_EQ(table.RecordScore(2), 0);

  table.SetRecord(2, "乙", 60);
  ExpectWriteRefused(table, 2, Path());
  EXPECT_THROW(ResetRecords(table), RecordWriteError);
  EXPECT_EQ(table.RecordScore(2), 60) << "a refused reset keeps the table";
  ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Cases, OddRecordFile, ::testing::ValuesIn(kOddFiles), NameFromWhat());

// Lines the game does not know, so that every write takes a while and a kill can land in
// the middle of one.
QByteArray Filler() {
  QByteArray filler = "[notes]\n";
  while (filler.size() < (2 << 20)) filler += "a line the game does not know about\n";
  return filler;
}

// How a record write under refused system calls ended, in a child process of its own.
enum class ChildWrite { Stored, Refused, NoFilter };

// Loads `path` and writes 乙 60 as the easy record in a child whose every call of
// `syscalls` fails with `error`; `prepare` runs in the child first.
ChildWrite WriteRecordRefusing(const std::string& path, std::initializer_list<long> syscalls, int error,
                               void (*prepare)() = nullptr) {
  const pid_t child = fork();
  if (child < 0) ADD_FAILURE() << "no child process";
  if (child == 0) {
    if (prepare != nullptr) prepare();
    if (!RefuseCalls(syscalls, error)) _exit(3);
    RecordTable table;
    LoadRecords(table, path);
    table.SetRecord(1, "乙", 60);
    try {
      WriteRecord(table, 1);
    } catch (const RecordWriteError&) {
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    ADD_FAILURE() << "the writer did not end by itself";
    return ChildWrite::Refused;
  }
  switch (WEXITSTATUS(status)) {
    case 0:
      return ChildWrite::Stored;
    case 3:
      return ChildWrite::NoFilter;
    default:
      return ChildWrite::Refused;
  }
}

struct TempRoad {
  const char* what;
  bool named;
};

const TempRoad kTempRoads[] = {{"unnamed temporary files", false}, {"named temporary files", true}};

class KilledWriter : public RecordFolder, public ::testing::WithParamInterface<TempRoad> {
 protected:
  void SetUp() override {
    RecordFolder::SetUp();
    if (GetParam().named && kAuditArch == 0) GTEST_SKIP() << "no system call filter for this machine";
  }
};

// The child writes records "n<i>" with score i without end; each is cut off at a moment
// of chance. Afterwards the file holds one whole record, and the next write clears any
// file the killed one left.
TEST_P(KilledWriter, LeavesARecordAllOldOrAllNewAndNothingThatOutlivesTheNextWrite) {
  const std::uint32_t seed = TestSeed();
  SCOPED_TRACE(SeedNote(seed));
  std::mt19937 random(seed);
  const QByteArray filler = Filler();
  PutBytes(Path(), filler + Gbk("[easy]\nname=n0\nscore=0\n"));
  for (int round = 0; round < 30; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (GetParam().named && !RefuseUnnamedFiles()) _exit(3);
      RecordTable table;
      LoadRecords(table, Path());
      for (int i = table.RecordScore(1) + 1;; ++i) {
        table.SetRecord(1, "n" + std::to_string(i), i);
        WriteRecord(table, 1);
      }
    }
    usleep(static_cast<useconds_t>(2000 + random() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";

    RecordTable table;
    LoadRecords(table, Path());
    EXPECT_EQ(table.RecordName(1), "n" + std::to_string(table.RecordScore(1))) << "round " << round;
    EXPECT_TRUE(GetBytes(Path()).startsWith(filler)) << "round " << round;

    const std::int32_t next = table.RecordScore(1) + 1;
    table.SetRecord(1, "n" + std::to_string(next), next);
    WriteRecord(table, 1);
    EXPECT_EQ(Entries(), QStringList{"score.ini"}) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledWriter, ::testing::ValuesIn(kTempRoads), NameFromWhat());

// Only names a write of the game makes are taken for its leftovers.
TEST_F(RecordFolder, APlayersFilesBesideTheRecordFileStay) {
  const char* const players[] = {"score.ini.backup",
                                 "score.ini.a1B2c3",
                                 ".score.ini.new-mine",
                                 ".score.ini.new-0123456789abcdeg",
                                 ".score.ini.new-0123456789abcdef",
                                 "score.ini.new-0123456789abcdef",
                                 ".other.ini.new-0123456789abcdef"};
  for (const char* name : players) PutBytes(Path(name), "kept\n");
  PutBytes(Path(LeftoverName().c_str()), "[easy]\nname=half");
  const ChildWrite write = WriteRecordRefusing(Path(), {}, 0, [] {
    if (!RefuseUnnamedFiles()) _exit(3);
  });
  if (write == ChildWrite::NoFilter) GTEST_SKIP() << "system call filters are not allowed here";
  EXPECT_EQ(write, ChildWrite::Stored);
  QStringList expected{"score.ini"};
  for (const char* name : players) expected << name;
  expected.sort();
  QStringList entries = Entries();
  entries.sort();
  EXPECT_EQ(entries, expected) << "the killed write's file goes, the player's stay";
  for (const char* name : players) EXPECT_EQ(GetBytes(Path(name)), "kept\n") << name;
}

struct Leftover {
  const char* what;
  const char* name;  // in the record file's folder; '#' stands for the player's user id
  enum Kind { kFile, kLink, kFolder, kOthersFile } kind;
  int ageSeconds;  // before now; less than 0 for after
  bool removed;
};

const Leftover kLeftovers[] = {
    {"a killed write's file of two minutes ago", ".score.ini.new-#", Leftover::kFile, 120, true},
    {"one dated two minutes ahead, as after the clock went back", ".score.ini.new-#", Leftover::kFile, -120,
     true},
    {"one of just now, maybe another copy's", ".score.ini.new-#", Leftover::kFile, 0, false},
    {"a link of that name", ".score.ini.new-#", Leftover::kLink, 120, false},
    {"a folder of that name", ".score.ini.new-#", Leftover::kFolder, 120, false},
    {"another user's file of that name", ".score.ini.new-#", Leftover::kOthersFile, 120, false},
    {"a name of another pattern", ".score.ini.new-mine", Leftover::kFile, 120, false},
    {"the pattern of another file", ".other.ini.new-#", Leftover::kFile, 120, false},
    {"the pattern in another folder", "elsewhere/.score.ini.new-#", Leftover::kFile, 120, false},
};

void Age(const std::string& path, int seconds) {
  timespec times[2] = {};
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Loading clears what a killed write left long ago, and nothing that could be anything
// else; it looks up one name only, so a folder of many files costs it nothing more.
TEST_F(RecordFolder, LoadRemovesOnlyOldLeftoversOfKilledWrites) {
  const bool root = geteuid() == 0;
  const std::string digits = LeftoverName().substr(std::string(".score.ini.new-").size());
  for (std::size_t i = 0; i < std::size(kLeftovers); ++i) {
    const Leftover& c = kLeftovers[i];
    SCOPED_TRACE(c.what);
    if (c.kind == Leftover::kOthersFile && !root) continue;  // only the superuser gives files away
    const std::string folder = Folder() + "/case" + std::to_string(i);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "/elsewhere").c_str(), 0700), 0);
    PutBytes(folder + "/score.ini", Gbk("[easy]\nname=甲\nscore=50\n"));
    PutBytes(folder + "/elsewhere/target", "kept\n");
    std::string name = c.name;
    if (const std::size_t at = name.find('#'); at != std::string::npos) name.replace(at, 1, digits);
    const std::string path = folder + "/" + name;
    if (c.kind == Leftover::kFolder) {
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    } else if (c.kind == Leftover::kLink) {
      ASSERT_EQ(symlink("elsewhere/target", path.c_str()), 0);
    } else {
      PutBytes(path, "[easy]\nname=half");
    }
    if (c.kind == Leftover::kOthersFile) {
      ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    Age(path, c.ageSeconds);
    RecordTable table;
    LoadRecords(table, folder + "/score.ini");
    EXPECT_EQ(table.RecordScore(1), 50);
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st) != 0, c.removed);
    EXPECT_EQ(GetBytes(folder + "/elsewhere/target"), "kept\n");
  }
}

struct LinkCase {
  const char* what;
  const char* link;  // what score.ini points to; "chain" goes through a second link
};

const LinkCase kLinkCases[] = {
    {"relative link", "elsewhere/real.ini"},
    {"absolute link", nullptr},
    {"chain of links", "chain"},
};

class LinkedRecordFile : public RecordFolder, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedRecordFile, IsFollowedStaysALinkAndKeepsModeAndOwner) {
  const std::string elsewhere = Folder() + "/elsewhere";
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
  const std::string real = elsewhere + "/real.ini";
  PutBytes(real, Gbk("[easy]\nname=甲\nscore=50\n"));
  ASSERT_EQ(chmod(real.c_str(), 02640), 0);
  // Only the superuser can hand a file to someone else.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(real.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(real.c_str(), 02640), 0);  // a change of owner clears the set-id bit
  }
  std::string target = GetParam().link ? GetParam().link : real;
  if (target == "chain") {
    ASSERT_EQ(symlink("elsewhere/real.ini", Path("middle").c_str()), 0);
    target = "middle";
  }
  ASSERT_EQ(symlink(target.c_str(), Path().c_str()), 0);
  struct stat before {};
  ASSERT_EQ(stat(real.c_str(), &before), 0);

  RecordTable table;
  LoadRecords(table, Path());
  EXPECT_EQ(table.RecordName(1), "甲");
  table.SetRecord(1, "乙", 60);
  WriteRecord(table, 1);

  EXPECT_EQ(Look(Path()).type, static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(Look(Path()).link, target);
  EXPECT_EQ(Shown(GetBytes(real)), Shown(Gbk("[easy]\nname=乙\nscore=60\n")));
  struct stat after {};
  ASSERT_EQ(stat(real.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
  EXPECT_EQ(after.st_mode & 07777, 02640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(QDir(QString::fromStdString(elsewhere))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"real.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedRecordFile, ::testing::ValuesIn(kLinkCases), NameFromWhat());

// A link to where no file is yet: the first record makes the file there.
TEST_F(RecordFolder, ALinkToAFileNotYetMadeGetsItOnTheFirstWrite) {
  ASSERT_EQ(symlink("real.ini", Path().c_str()), 0);
  RecordTable table;
  LoadRecords(table, Path());
  table.SetRecord(2, table.RecordName(2), 7);
  WriteRecord(table, 2);
  EXPECT_EQ(Look(Path()).link, "real.ini");
  EXPECT_EQ(Shown(GetBytes(Path("real.ini"))), Shown(Gbk("[normal]\nname=佚名\nscore=7\n")));
}

struct RefusedCall {
  const char* what;
  long syscall;
  int error;
};


// Systems where a call the write can do without is missing or refused: an unnamed file
// that cannot be named (no /proc, and linking by descriptor wants a privilege on older
// kernels), a folder that cannot be locked (some network filesystems).
const RefusedCall kRefusedCalls[] = {
    {"unnamed file cannot be linked", SYS_linkat, ENOENT},
    {"folder cannot be locked", SYS_flock, ENOLCK},
};

class RefusedSystemCall : public RecordFolder, public ::testing::WithParamInterface<RefusedCall> {};

// The record still reaches the file. A write that may not lock the folder leaves alone a
// file of the kind it would clear: another copy of the game may be writing it just now.
TEST_P(RefusedSystemCall, StillStoresTheRecord) {
  if (kAuditArch == 0) GTEST_SKIP() << "no system call filter for this machine";
  PutBytes(Path(), Gbk("[easy]\nname=甲\nscore=50\n"));
  // A killed write's file as the player's writes name it while they hold the lock.
  const std::string another = LeftoverName();
  PutBytes(Path(another.c_str()), "[easy]\nname=half");
  const ChildWrite write = WriteRecordRefusing(Path(), {GetParam().syscall}, GetParam().error);
  if (write == ChildWrite::NoFilter) GTEST_SKIP() << "system call filters are not allowed here";
  EXPECT_EQ(write, ChildWrite::Stored) << "the write was refused";
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk("[easy]\nname=乙\nscore=60\n")));
  const QString expected =
      GetParam().syscall == SYS_flock ? QString::fromStdString(another) + " score.ini" : "score.ini";
  EXPECT_EQ(Entries().join(' '), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedSystemCall, ::testing::ValuesIn(kRefusedCalls), NameFromWhat());

// The new file is the player's alone from the moment it is made. Here the write can give
// it no mode and cannot remove it, so it stays as it was made for the test to look at.
TEST_F(RecordFolder, ANewFileIsPrivateUntilItHasItsMode) {
  if (kAuditArch == 0) GTEST_SKIP() << "no system call filter for this machine";
  const QByteArray start = Gbk("[easy]\nname=甲\nscore=50\n");
  PutBytes(Path(), start);
  ASSERT_EQ(chmod(Path().c_str(), 0644), 0);
  const ChildWrite write =
      WriteRecordRefusing(Path(), {SYS_fchmod, SYS_unlinkat}, EPERM, [] {
        if (!RefuseUnnamedFiles()) _exit(3);
      });
  if (write == ChildWrite::NoFilter) GTEST_SKIP() << "system call filters are not allowed here";
  EXPECT_EQ(write, ChildWrite::Refused) << "a write without its mode was not refused";
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(start));
  int made = 0;
  for (const QString& entry : Entries()) {
    if (!entry.startsWith(".score.ini.new-")) continue;
    ++made;
    struct stat st {};
    ASSERT_EQ(stat(Path(entry.toStdString().c_str()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << entry.toStdString();
  }
  EXPECT_EQ(made, 1);
}

// An access list in the form the system keeps it as an extended attribute: the owner may
// read and write, so may the user 65534, the group only reads, and others nothing.
std::string AccessList() {
  struct Entry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  const Entry entries[] = {
      {0x01, 6, kNoId}, {0x02, 6, 65534}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}};
  std::string bytes(4, '\0');
  bytes[0] = 2;  // the format's version, little-endian
  for (const Entry& e : entries) {
    char raw[8];
    std::memcpy(raw, &e.tag, 2);
    std::memcpy(raw + 2, &e.perm, 2);
    std::memcpy(raw + 4, &e.id, 4);
    bytes.append(raw, sizeof raw);
  }
  return bytes;
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(n));
}

struct AttributeRoad {
  const char* what;
  std::initializer_list<long> refused;  // system calls the writer is refused
  bool replaced;                        // a new file took the old one's place
};

const AttributeRoad kAttributeRoads[] = {
    {"copied to the new file", {}, true},
    {"kept by writing in place where they cannot be copied", {SYS_fsetxattr}, false},
};

class AttributesOfTheFile : public RecordFolder, public ::testing::WithParamInterface<AttributeRoad> {};

// The group keeps read alone and the named user her access, whichever road the write takes.
TEST_P(AttributesOfTheFile, StayAsTheyWere) {
  if (kAuditArch == 0) GTEST_SKIP() << "no system call filter for this machine";
  PutBytes(Path(), Gbk("[easy]\nname=甲\nscore=50\n"));
  const std::string list = AccessList();
  if (setxattr(Path().c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0 ||
      setxattr(Path().c_str(), "user.origin", "kept", 4, 0) != 0) {
    GTEST_SKIP() << "this filesystem keeps no access list or attribute: " << std::strerror(errno);
  }
  struct stat before {};
  ASSERT_EQ(stat(Path().c_str(), &before), 0);
  const ChildWrite write = WriteRecordRefusing(Path(), GetParam().refused, EPERM);
  if (write == ChildWrite::NoFilter) GTEST_SKIP() << "system call filters are not allowed here";
  EXPECT_EQ(write, ChildWrite::Stored);
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk("[easy]\nname=乙\nscore=60\n")));
  struct stat after {};
  ASSERT_EQ(stat(Path().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino != before.st_ino, GetParam().replaced);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(Attribute(Path(), "system.posix_acl_access"), list);
  EXPECT_EQ(Attribute(Path(), "user.origin"), "kept");
  EXPECT_EQ(Entries(), QStringList{"score.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, AttributesOfTheFile, ::testing::ValuesIn(kAttributeRoads), NameFromWhat());

// Another player, whose record file lives in a folder of the superuser's that players may
// not write, with a limit on the size of the files she may make, or none.
rlim_t playerFileLimit = RLIM_INFINITY;
void BecomeAnotherPlayer() {
  const rlimit limit{playerFileLimit, playerFileLimit};
  if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
      setresuid(65534, 65534, 65534) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    _exit(4);
  }
}

struct SharedWrite {
  const char* what;
  std::initializer_list<long> refused;  // system calls the writer is refused, with EIO
  bool limited;                         // the file is already larger than she may make one
  bool stored;
};

const SharedWrite kSharedWrites[] = {
    {"goes into the file where it is", {}, false, true},
    {"past the file size limit is refused, the game going on", {}, true, false},
    {"that fails on the way puts the old bytes back", {SYS_fdatasync}, false, false},
};

class SharedRecordFile : public RecordFolder, public ::testing::WithParamInterface<SharedWrite> {};

TEST_P(SharedRecordFile, AWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can write as another user";
  if (!OthersCanReach(Folder())) GTEST_SKIP() << "another user cannot reach " << Folder();
  if (kAuditArch == 0) GTEST_SKIP() << "no system call filter for this machine";
  const QByteArray start = Gbk("[easy]\nname=甲一\nscore=50\n[notes]\nkept=1\n");
  PutBytes(Path(), start);
  ASSERT_EQ(chmod(Path().c_str(), 0666), 0);
  ASSERT_EQ(chmod(Folder().c_str(), 0755), 0);
  struct stat before {};
  ASSERT_EQ(stat(Path().c_str(), &before), 0);
  playerFileLimit = GetParam().limited ? rlim_t{16} : RLIM_INFINITY;
  const ChildWrite write = WriteRecordRefusing(Path(), GetParam().refused, EIO, BecomeAnotherPlayer);
  playerFileLimit = RLIM_INFINITY;
  if (write == ChildWrite::NoFilter) GTEST_SKIP() << "system call filters are not allowed here";
  EXPECT_EQ(write, GetParam().stored ? ChildWrite::Stored : ChildWrite::Refused);
  EXPECT_EQ(Shown(GetBytes(Path())),
            Shown(GetParam().stored ? Gbk("[easy]\nname=乙\nscore=60\n[notes]\nkept=1\n") : start));
  struct stat after {};
  ASSERT_EQ(stat(Path().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(Entries(), QStringList{"score.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedRecordFile, ::testing::ValuesIn(kSharedWrites), NameFromWhat());

}  // namespace

}  // namespace tessolin::records
