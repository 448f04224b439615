// A record file in a folder that others share: a sticky folder anyone may write to, such
// as the system's temporary folder or a games folder for every player.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "records/records.h"
#include "refused_write.h"
#include "support/case_name.h"
#include "support/record_files.h"

namespace tessolin::records {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kUsers = 100;  // a group with members other than the superuser

struct SharedLink {
  const char* what;
  mode_t folderMode;
  bool folderGroupShared;  // the folder's group is one other users are in
  bool folderOthers;       // the folder belongs to another user, else to the player
  bool linkOthers;         // the link that leads out of the folder belongs to another user
  bool chain;              // score.ini is the player's link to that one, in the same folder
  bool middle;             // the link stands for a folder on the way, not for the file
  bool followed;
};

// In a folder another user may write, only the player's links and the superuser's lead
// anywhere, wherever they stand on the way to the file.
const SharedLink kSharedLinks[] = {
    {"another user's link in a sticky shared folder", 01777, false, false, true, false, false, false},
    {"the player's link there", 01777, false, false, false, false, false, true},
    {"the folder owner's link there, another user's", 01777, false, true, true, false, false, false},
    {"the player's link to another user's link there", 01777, false, false, true, true, false, false},
    {"another user's link in a shared folder without the sticky bit", 0777, false, false, true, false, false,
     false},
    {"another user's link in a folder its group may write", 0775, true, false, true, false, false, false},
    {"another user's link in a setgid folder its group may write", 02775, true, false, true, false, false,
     false},
    {"another user's link for the folder of the file", 01777, false, false, true, false, true, false},
    {"the player's link for the folder of the file", 01777, false, false, false, false, true, true},
    {"another user's link in a sticky folder only its owner writes", 01755, false, false, true, false, false,
     true},
    {"another user's link in a folder only the player's own group writes", 0775, false, false, true, false,
     false, true},
};

class LinkInSharedFolder : public RecordFolder, public ::testing::WithParamInterface<SharedLink> {
 protected:
  void SetUp() override {
    RecordFolder::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's link";
    const SharedLink& c = GetParam();
    ASSERT_EQ(mkdir(Shared().c_str(), 0700), 0);
    const uid_t folderOwner = c.folderOthers ? kNobody : geteuid();
    const gid_t folderGroup = c.folderGroupShared ? kUsers : c.folderOthers ? kNobody : getegid();
    ASSERT_EQ(chown(Shared().c_str(), folderOwner, folderGroup), 0);
    ASSERT_EQ(chmod(Shared().c_str(), c.folderMode), 0);
    ASSERT_EQ(mkdir(Private().c_str(), 0700), 0);
    PutBytes(Mine(), mine_);
    const std::string out = c.chain ? Shared() + "/middle" : c.middle ? Shared() + "/tessolin" : Link();
    ASSERT_EQ(symlink(c.middle ? "../private" : "../private/score.ini", out.c_str()), 0);
    const uid_t linkOwner = c.linkOthers ? kNobody : geteuid();
    ASSERT_EQ(lchown(out.c_str(), linkOwner, linkOwner), 0);
    if (c.chain) {
      ASSERT_EQ(symlink("middle", Link().c_str()), 0);
    }
    ASSERT_EQ(lstat(out.c_str(), &link_), 0);
    out_ = out;
  }

  std::string Shared() const { return Folder() + "/shared"; }
  std::string Private() const { return Folder() + "/private"; }
  std::string Link() const {
    return GetParam().middle ? Shared() + "/tessolin/score.ini" : Shared() + "/score.ini";
  }
  std::string Mine() const { return Private() + "/score.ini"; }

  const QByteArray mine_ = Gbk("[easy]\nname=甲\nscore=50\n");
  struct stat link_ {};
  std::string out_;
};

TEST_P(LinkInSharedFolder, IsFollowedOnlyWhereNoOneElseCouldHaveMadeIt) {
  RecordTable table;
  LoadRecords(table, Link());
  EXPECT_EQ(table.RecordName(1), GetParam().followed ? "甲" : "佚名");
  EXPECT_EQ(table.RecordScore(1), GetParam().followed ? 50 : 0);
  table.SetRecord(1, "乙", 60);
  if (GetParam().followed) {
    WriteRecord(table, 1);
    EXPECT_EQ(Shown(GetBytes(Mine())), Shown(Gbk("[easy]\nname=乙\nscore=60\n")));
  } else {
    ExpectWriteRefused(table, 1, Link());
    EXPECT_THROW(ResetRecords(table), RecordWriteError);
    EXPECT_EQ(Shown(GetBytes(Mine())), Shown(mine_)) << "the player's file changed";
    EXPECT_EQ(Entries(), (QStringList{"private", "shared"})) << "something made beside it";
  }
  struct stat after {};
  ASSERT_EQ(lstat(out_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, link_.st_ino) << "the link was replaced";
  EXPECT_EQ(after.st_uid, link_.st_uid);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkInSharedFolder, ::testing::ValuesIn(kSharedLinks), NameFromWhat());

struct SharedFolder {
  const char* what;
  mode_t mode;
  bool groupShared;  // its group is one other users are in
  bool others;       // it belongs to another user
  bool refused;
};

const SharedFolder kSharedFolders[] = {
    {"a sticky folder anyone may write", 01777, false, false, true},
    {"a folder anyone may write", 0777, false, false, true},
    {"a folder its group may write", 0775, true, false, true},
    {"a setgid folder its group may write", 02775, true, false, true},
    {"another user's folder, only she writes", 0755, false, true, true},
    {"the player's folder that only the player's own group writes", 0775, false, false, false},
    {"the player's folder that others may read", 0755, false, false, false},
};

class RecordFolderOfOthers : public RecordFolder, public ::testing::WithParamInterface<SharedFolder> {};

// Anyone who may change such a folder could swap the file for a link between two steps of
// a write: the write is refused at once, naming the folder, and leaves nothing in it.
TEST_P(RecordFolderOfOthers, IsRefusedNamingTheFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a folder away";
  const SharedFolder& c = GetParam();
  const std::string folder = Folder() + "/tessolin";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const QByteArray start = Gbk("[easy]\nname=甲\nscore=50\n");
  const std::string path = folder + "/score.ini";
  PutBytes(path, start);
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chown(folder.c_str(), c.others ? kNobody : geteuid(),
                  c.groupShared ? kUsers
                  : c.others    ? kNobody
                                : getegid()),
            0);
  ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
  RecordTable table;
  LoadRecords(table, path);
  EXPECT_EQ(table.RecordScore(1), 50) << "what it holds is still shown";
  table.SetRecord(1, "乙", 60);
  if (!c.refused) {
    WriteRecord(table, 1);
    EXPECT_EQ(Shown(GetBytes(path)), Shown(Gbk("[easy]\nname=乙\nscore=60\n")));
    return;
  }
  const auto begin = std::chrono::steady_clock::now();
  ExpectWriteRefused(table, 1, folder);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
  EXPECT_THROW(ResetRecords(table), RecordWriteError);
  EXPECT_EQ(Shown(GetBytes(path)), Shown(start));
  EXPECT_EQ(
      QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
      QStringList{"score.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordFolderOfOthers, ::testing::ValuesIn(kSharedFolders), NameFromWhat());

}  // namespace

}  // namespace tessolin::records
