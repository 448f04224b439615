#include "ui/record_table_store.h"

#include <gtest/gtest.h>

#include <string>

#include "records/records.h"
#include "support/record_files.h"

namespace tessolin::ui {

namespace {

// The flow's view of the records is the table and its file, call for call.
class RecordTableStoreTest : public records::RecordFolder {
 protected:
  // What a fresh start of the game would read from the file now: "name score".
  std::string Stored(int d) {
    records::RecordTable fresh;
    records::LoadRecords(fresh, Path());
    return fresh.RecordName(d) + " " + std::to_string(fresh.RecordScore(d));
  }
};

TEST_F(RecordTableStoreTest, ReadsRefreshesSetsAndWritesThroughTheTable) {
  records::PutBytes(Path(), records::Gbk("[easy]\nname=甲\nscore=100\n"));
  records::RecordTable table;
  records::LoadRecords(table, Path());
  RecordTableStore store(table);
  EXPECT_EQ(store.RecordScore(1), 100);

  records::RecordTable other;  // another copy of the game on the same file
  records::LoadRecords(other, Path());
  other.SetRecord(2, "乙", 300);
  records::WriteRecord(other, 2);
  EXPECT_EQ(store.RecordScore(2), 0) << "the table looks at the file only when refreshed";
  store.RefreshRecord(2);
  EXPECT_EQ(store.RecordScore(2), 300);
  EXPECT_EQ(table.RecordName(2), "乙");

  const QByteArray before = records::GetBytes(Path());
  store.SetRecord(3, "丙", 50);
  EXPECT_EQ(table.RecordName(3), "丙");
  EXPECT_EQ(store.RecordScore(3), 50);
  EXPECT_EQ(records::GetBytes(Path()), before) << "setting a record writes nothing";

  store.WriteRecord(3);
  EXPECT_EQ(Stored(3), "丙 50");
  EXPECT_EQ(Stored(1), "甲 100") << "other difficulties stay as they were";
  EXPECT_EQ(Stored(2), "乙 300");
}

TEST_F(RecordTableStoreTest, ARefusedWriteLeavesAsTheRecordsOwnError) {
  records::RecordTable table;
  records::LoadRecords(table, Folder() + "/no-such-folder/score.ini");
  RecordTableStore store(table);
  store.SetRecord(1, "丁", 70);
  try {
    store.WriteRecord(1);
    ADD_FAILURE() << "no error";
  } catch (const records::RecordWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + Folder() + "/no-such-folder/score.ini");
  }
  EXPECT_EQ(store.RecordScore(1), 70) << "the table keeps the record the write could not store";
}

}  // namespace

}  // namespace tessolin::ui
