// Record files far larger than any the game writes: up to the bound they are read as any
// other file, beyond it they are neither read nor replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "records/ini_file.h"
#include "records/records.h"
#include "records/safe_file.h"
#include "refused_write.h"
#include "support/record_files.h"

namespace tessolin::records {

namespace {

constexpr auto kBound = static_cast<qsizetype>(kMaxFileBytes);

QByteArray Noise(qsizetype size) {
  std::mt19937 random(7);
  QByteArray noise(size, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  return noise;
}

// `head`, then `fill` repeated, blank lines and `tail`, `size` bytes in all.
QByteArray Sized(const QByteArray& head, const QByteArray& fill, const QByteArray& tail, qsizetype size) {
  QByteArray bytes = head;
  bytes.reserve(size);
  while (bytes.size() + fill.size() + tail.size() <= size) bytes += fill;
  bytes += QByteArray(size - bytes.size() - tail.size(), '\n');
  return bytes + tail;
}

using SizeBound = RecordFolder;

TEST_F(SizeBound, AFileUpToTheBoundIsReadWhole) {
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* name;  // of "hard"
    std::int32_t score;
  };
  const QByteArray records = "\n[hard]\nname=x\nscore=9\n";
  const Case cases[] = {
      {"noise without records", Noise(kBound), "佚名", 0},
      {"noise, the records at the very end", Noise(kBound - records.size()) + records, "x", 9},
      {"short lines with nothing on them", Sized("[hard]\n", "abc\n", "name=y\nscore=8", kBound), "y", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.bytes.size(), kBound);
    PutBytes(Path(), c.bytes);
    RecordTable table;
    LoadRecords(table, Path());
    EXPECT_EQ(table.RecordName(3), c.name);
    EXPECT_EQ(table.RecordScore(3), c.score);
  }
}

// A value is cut to its length limit, and so is the work of decoding it: a file of one
// long name takes no more to read than one of many short lines.
TEST_F(SizeBound, ANameFillingTheFileIsCutToTheLimit) {
  for (const char* unit : {"x", "张"}) {
    SCOPED_TRACE(unit);
    PutBytes(Path(), Sized("[easy]\nscore=3\nname=", Gbk(unit), "", kBound));
    RecordTable table;
    LoadRecords(table, Path());
    std::string expected;
    for (int i = 0; i < kMaxProfileValue; ++i) expected += unit;
    EXPECT_EQ(table.RecordName(1), expected);
    EXPECT_EQ(table.RecordScore(1), 3);
  }
}

// The refusal of a file beyond the bound: the table keeps what was put in it, and the
// file stays as it was.
void ExpectNeitherReadNorWritten(RecordTable& table, const std::string& path) {
  LoadRecords(table, path);
  for (int d = 1; d <= kRecordDifficulties; ++d) {
    EXPECT_EQ(table.RecordName(d), "佚名") << d;
    EXPECT_EQ(table.RecordScore(d), 0) << d;
  }
  RefreshRecord(table, 3);
  EXPECT_EQ(table.RecordScore(3), 0);
  table.SetRecord(3, "乙", 60);
  ExpectWriteRefused(table, 3, path);
  EXPECT_THROW(ResetRecords(table), RecordWriteError);
  EXPECT_EQ(table.RecordScore(3), 60);
}

TEST_F(SizeBound, AFileOneByteBeyondTheBoundIsNeitherReadNorWritten) {
  const QByteArray records = "\n[hard]\nname=x\nscore=9\n";
  const QByteArray bytes = Noise(kBound + 1 - records.size()) + records;
  PutBytes(Path(), bytes);
  RecordTable table;
  ExpectNeitherReadNorWritten(table, Path());
  EXPECT_TRUE(GetBytes(Path()) == bytes) << "the file changed";
  EXPECT_EQ(Entries(), QStringList{"score.ini"}) << "nothing left beside the file";
}

// A file the game could not read back is never made: the records in it would be lost.
TEST_F(SizeBound, AWriteThatWouldPassTheBoundIsRefused) {
  const QByteArray bytes =
      Sized("[notes]\n", "a line the game does not know\n", "[hard]\nname=x\nscore=5\n", kBound);
  PutBytes(Path(), bytes);
  RecordTable table;
  LoadRecords(table, Path());
  ASSERT_EQ(table.RecordScore(3), 5);

  table.SetRecord(3, "y", 8);
  WriteRecord(table, 3);
  EXPECT_EQ(GetBytes(Path()).size(), kBound) << "a record of the same length still fits";
  table.SetRecord(3, "yy", 10);
  ExpectWriteRefused(table, 3, Path());
  EXPECT_TRUE(GetBytes(Path()).endsWith("[hard]\nname=y\nscore=8\n"));
  EXPECT_EQ(GetBytes(Path()).size(), kBound);
}

// Such a file costs no disk; reading it into memory would end the game at start.
TEST_F(SizeBound, ASparseFileOfSixtyFourGigabytesIsNeverRead) {
  {
    const int fd = open(Path().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const int made = ftruncate(fd, off_t{64} << 30);
    const int error = errno;
    close(fd);
    if (made != 0) GTEST_SKIP() << "this filesystem holds no sparse file of 64 GiB: " << std::strerror(error);
  }
  RecordTable table;
  ExpectNeitherReadNorWritten(table, Path());
  struct stat st {};
  ASSERT_EQ(stat(Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_size, off_t{64} << 30);
  EXPECT_EQ(st.st_blocks, 0) << "something was written into it";
  EXPECT_EQ(Entries(), QStringList{"score.ini"}) << "nothing left beside the file";
}

}  // namespace

}  // namespace tessolin::records
