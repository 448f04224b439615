#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>

#include <sys/resource.h>

#include <csignal>
#include <random>
#include <string>
#include <vector>

#include "records/ini_file.h"
#include "records/records.h"
#include "refused_write.h"
#include "support/case_name.h"
#include "support/record_files.h"
#include "support/seed.h"

namespace tessolin::records {

namespace {

const char kResetFile[] =
    "[easy]\nname=佚名\nscore=0\n\n[normal]\nname=佚名\nscore=0\n\n[hard]\nname=佚名\nscore=0\n";

void ExpectDefaults(const RecordTable& table) {
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(table.RecordName(d), "佚名") << d;
    EXPECT_EQ(table.RecordScore(d), 0) << d;
  }
}

using Records = RecordFolder;

TEST_F(Records, NoFileGivesDefaultsAndCreatesNothing) {
  RecordTable table;
  LoadRecords(table, Path());
  ExpectDefaults(table);
  EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(Records, TheDefaultFileLivesBesideTheProgram) {
  RecordTable table;
  LoadRecords(table);
  EXPECT_EQ(table.RecordFileName(), (QCoreApplication::applicationDirPath() + "/score.ini").toStdString());
}

TEST_F(Records, LoadFillsEachDifficultyFromItsSection) {
  PutBytes(Path(), Gbk("[hard]\nscore=0x1F\nname=丙\n[Normal]\nNAME=\n[easy]\nname=甲\nscore=1250\n"
                       "[normal]\nscore=7\n"));
  RecordTable table;
  LoadRecords(table, Path());
  EXPECT_EQ(table.RecordName(1), "甲");
  EXPECT_EQ(table.RecordScore(1), 1250);
  EXPECT_EQ(table.RecordName(2), "") << "an empty name is no missing name";
  EXPECT_EQ(table.RecordScore(2), 0) << "the score sits in a later duplicate section";
  EXPECT_EQ(table.RecordName(3), "丙");
  EXPECT_EQ(table.RecordScore(3), 31);
}

TEST_F(Records, WriteRecordForHardLeavesTheOtherSectionsByteForByte) {
  const QByteArray start =
      Gbk("; records\r\n[easy]\r\n name = 甲 \r\nscore=5\r\n\r\n[normal]\r\n"
          "score= 9\r\nname=\"乙\"\r\n");
  PutBytes(Path(), start);
  RecordTable table;
  LoadRecords(table, Path());
  table.SetRecord(3, "廬山", 777);
  WriteRecord(table, 3);
  EXPECT_EQ(Shown(GetBytes(Path())),
            Shown(start + "\r\n[hard]\r\nname=" + Gbk("廬山") + "\r\nscore=777\r\n"));

  table.SetRecord(3, "丙", 1000);
  WriteRecord(table, 3);
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(start + "\r\n[hard]\r\nname=" + Gbk("丙") + "\r\nscore=1000\r\n"));
}

TEST_F(Records, AChineseNameIsStoredInGbkAndComesBack) {
  RecordTable table;
  LoadRecords(table, Path());
  table.SetRecord(2, "张三丰乚", 1250);
  WriteRecord(table, 2);
  EXPECT_EQ(Shown(GetBytes(Path())),
            Shown(QByteArray("[normal]\nname=\xD5\xC5\xC8\xFD\xB7\xE1\x81\x5D\nscore=1250\n")));
  RecordTable fresh;
  LoadRecords(fresh, Path());
  EXPECT_EQ(fresh.RecordName(2), "张三丰乚");
  EXPECT_EQ(fresh.RecordScore(2), 1250);
}

TEST_F(Records, NamesComeBackExactlyAfterARestart) {
  const char* names[] = {" lead", "trail ", "  both  ", "\"quoted\"", "'single'", "\"",  "\"half",
                         "",      "\t",     "a=b",      ";x",         "#x",       "[x]", "张 三 "};
  std::int32_t score = 0;
  for (const char* name : names) {
    RecordTable table;
    LoadRecords(table, Path());
    table.SetRecord(1, name, ++score);  // each a new record
    WriteRecord(table, 1);
    RecordTable fresh;
    LoadRecords(fresh, Path());
    EXPECT_EQ(fresh.RecordName(1), name) << '"' << name << '"';
    EXPECT_EQ(fresh.RecordScore(1), score) << '"' << name << '"';
  }
}

// The entry field never yields line breaks; a name that has one anyway stays on its line.
TEST_F(Records, ALineBreakInANameNeverSplitsTheLine) {
  RecordTable table;
  LoadRecords(table, Path());
  table.SetRecord(1, "a\nscore=999\r", 4);
  WriteRecord(table, 1);
  EXPECT_EQ(Shown(GetBytes(Path())), "[easy]\\nname=\"a score=999 \"\\nscore=4\\n");
  RecordTable fresh;
  LoadRecords(fresh, Path());
  EXPECT_EQ(fresh.RecordName(1), "a score=999 ");
  EXPECT_EQ(fresh.RecordScore(1), 4);
}

struct ResetCase {
  const char* what;
  const char* start;      // nullptr: no file; UTF-8, stored as GBK
  const char* staleName;  // put into the table before the reset; nullptr: nothing
  const char* expected;
};

const ResetCase kResetCases[] = {
    {"no file", nullptr, nullptr, kResetFile},
    {"records replaced, other lines kept",
     "[normal]\nname=乙\nscore=80\nlevel=2\n[other]\nx=1\n[easy]\nscore=12\n", nullptr,
     "[normal]\nname=佚名\nscore=0\nlevel=2\n[other]\nx=1\n[easy]\nscore=0\nname=佚名\n\n"
     "[hard]\nname=佚名\nscore=0\n"},
    {"a record only in the table", nullptr, "stale", kResetFile},
};

// The table is read back from what the file holds afterwards, not kept from before.
TEST_F(Records, ResetWritesTheDefaultsAndTakesThemIn) {
  for (const ResetCase& c : kResetCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Path())) || !Exists(Path()));
    if (c.start) PutBytes(Path(), Gbk(c.start));
    RecordTable table;
    LoadRecords(table, Path());
    if (c.staleName) table.SetRecord(2, c.staleName, 5);
    ResetRecords(table);
    EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk(c.expected)));
    ExpectDefaults(table);
  }
}

struct Refusal {
  const char* what;
  void (*lock)(const std::string& folder, const std::string& file);
  const char* file;  // relative to the folder
};

void LockFile(const std::string&, const std::string& file) {
  ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(file), QFileDevice::ReadOwner |
                                                                      QFileDevice::ReadGroup |
                                                                      QFileDevice::ReadOther));
}
void LockFolder(const std::string& folder, const std::string&) {
  ASSERT_TRUE(QFile::setPermissions(
      QString::fromStdString(folder),
      QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther));
}
void Nothing(const std::string&, const std::string&) {}

const Refusal kRefusals[] = {
    {"read-only file", LockFile, "score.ini"},
    {"read-only folder", LockFolder, "score.ini"},
    {"missing folder", Nothing, "gone/score.ini"},
};

class RefusedWrite : public RecordFolder, public ::testing::WithParamInterface<Refusal> {
 protected:
  void SetUp() override {
    RecordFolder::SetUp();
    path_ = Path(GetParam().file);
    if (std::string(GetParam().file) == "score.ini") PutBytes(path_, start_);
    GetParam().lock(Folder(), path_);
  }
  void TearDown() override {
    QFile::setPermissions(QString::fromStdString(Folder()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(QString::fromStdString(path_), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  void ExpectUntouched() {
    if (std::string(GetParam().file) == "score.ini") {
      EXPECT_EQ(Shown(GetBytes(path_)), Shown(start_));
      EXPECT_EQ(Entries(), QStringList{"score.ini"}) << "nothing left beside the file";
    } else {
      EXPECT_TRUE(Entries().isEmpty());
    }
  }

  std::string path_;
  const QByteArray start_ = Gbk("[easy]\nname=甲\nscore=50\n");
};

TEST_P(RefusedWrite, WriteRecordThrowsAndLeavesTheFileWhole) {
  RecordTable table;
  LoadRecords(table, path_);
  table.SetRecord(1, "乙", 60);
  try {
    WriteRecord(table, 1);
    ADD_FAILURE() << GetParam().what << ": no error";
  } catch (const RecordWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path_) << GetParam().what;
  }
  ExpectUntouched();
  EXPECT_EQ(table.RecordName(1), "乙") << "the table keeps what was put in it";
}

TEST_P(RefusedWrite, ResetThrowsAndKeepsTheTable) {
  RecordTable table;
  LoadRecords(table, path_);
  auto held = [&table] {
    std::vector<std::string> records;
    for (int d = 1; d <= kRecordDifficulties; ++d)
      records.push_back(table.RecordName(d) + " " + std::to_string(table.RecordScore(d)));
    return records;
  };
  const std::vector<std::string> before = held();
  EXPECT_THROW(ResetRecords(table), RecordWriteError) << GetParam().what;
  EXPECT_EQ(held(), before);
  ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedWrite, ::testing::ValuesIn(kRefusals), NameFromWhat());

// What cannot be read cannot be rewritten without losing it: the write is refused.
TEST_F(Records, AFolderInTheFilesPlaceIsNeitherReadNorWrittenOver) {
  ASSERT_TRUE(QDir(QString::fromStdString(Folder())).mkdir("score.ini"));
  RecordTable table;
  LoadRecords(table, Path());
  ExpectDefaults(table);
  table.SetRecord(1, "乙", 60);
  ExpectWriteRefused(table, 1, Path());
  EXPECT_THROW(ResetRecords(table), RecordWriteError);
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path())).isDir());
  EXPECT_EQ(Entries(), QStringList{"score.ini"});
}

// The file size limit stands in for a full disk: no file may grow past `bytes` while the
// record is written (or the records reset). The signal that limit sends keeps the action
// the game leaves it, which would end the program: the write must be refused instead.
// True when it was.
bool WriteWithRoomFor(RecordTable& table, int d, qsizetype bytes) {
  rlimit saved{};
  if (getrlimit(RLIMIT_FSIZE, &saved) != 0) {
    ADD_FAILURE() << "getrlimit";
    return false;
  }
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(bytes);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_DFL);
  if (setrlimit(RLIMIT_FSIZE, &tight) != 0) {
    std::signal(SIGXFSZ, oldHandler);
    ADD_FAILURE() << "setrlimit";
    return false;
  }
  bool refused = false;
  try {
    if (d == 0) ResetRecords(table);
    else WriteRecord(table, d);
  } catch (const RecordWriteError&) {
    refused = true;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  return refused;
}

struct OutOfRoomCase {
  const char* what;
  std::string name;
  std::int32_t score;
  qsizetype room;  // bytes beyond the old file's size
};

// Name and score go in one replacement: a new name never lands without its score, even
// where the name alone would still fit.
TEST_F(Records, AWriteThatRunsOutOfRoomLeavesTheOldRecordWhole) {
  const QByteArray start = Gbk("[easy]\nname=甲\nscore=50\n[normal]\nname=乙\nscore=60\n");
  const OutOfRoomCase cases[] = {
      {"a long name", std::string(4000, 'x'), 51, 16},
      {"a name as long as the old one, a longer score", "丙", 12345, 1},
  };
  for (const OutOfRoomCase& c : cases) {
    SCOPED_TRACE(c.what);
    PutBytes(Path(), start);
    RecordTable table;
    LoadRecords(table, Path());
    table.SetRecord(1, c.name, c.score);

    EXPECT_TRUE(WriteWithRoomFor(table, 1, start.size() + c.room));
    EXPECT_EQ(Shown(GetBytes(Path())), Shown(start));
    EXPECT_EQ(Entries(), QStringList{"score.ini"}) << "nothing left beside the file";
    EXPECT_EQ(table.RecordName(1), c.name) << "the table keeps what was put in it";
    EXPECT_EQ(table.RecordScore(1), c.score);
  }
}

// A file already beyond the limit (ulimit -f 1 and a file of 1.5 kB): the reset is refused
// like any other write, the game goes on and the file stays whole, with nothing beside it.
TEST_F(Records, AResetPastTheFileSizeLimitIsRefused) {
  QByteArray start = Gbk("[easy]\nname=甲\nscore=50\n[notes]\n");
  while (start.size() < 1536) start += "a line the game does not know\n";
  PutBytes(Path(), start);
  RecordTable table;
  LoadRecords(table, Path());
  EXPECT_TRUE(WriteWithRoomFor(table, 0, 1024));
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(start));
  EXPECT_EQ(Entries(), QStringList{"score.ini"}) << "nothing left beside the file";
  EXPECT_EQ(table.RecordScore(1), 50) << "a refused reset keeps the table";
}

TEST_F(Records, RandomBytesLoadAsDefaultsAndStillTakeARecord) {
  const std::uint32_t seed = TestSeed();
  SCOPED_TRACE(SeedNote(seed));
  std::mt19937 random(seed);
  for (int round = 0; round < 20; ++round) {
    QByteArray bytes(1 + static_cast<int>(random() % 4096), '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    PutBytes(Path(), bytes);
    RecordTable table;
    LoadRecords(table, Path());
    ExpectDefaults(table);
    table.SetRecord(2, "张三", 42);
    WriteRecord(table, 2);
    RecordTable fresh;
    LoadRecords(fresh, Path());
    EXPECT_EQ(fresh.RecordName(2), "张三");
    EXPECT_EQ(fresh.RecordScore(2), 42);
    EXPECT_TRUE(GetBytes(Path()).startsWith(bytes)) << "the old bytes come first, untouched";
  }
}

}  // namespace

}  // namespace tessolin::records
