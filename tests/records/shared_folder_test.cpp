// A record file in a folder that others share: a sticky folder anyone may write to, such
// as the system's temporary folder or a games folder for every player.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "records/records.h"
#include "refused_write.h"
#include "support/case_name.h"
#include "support/record_files.h"

namespace tessolin::records {

namespace {

constexpr uid_t kNobody = 65534;

struct SharedLink {
  const char* what;
  mode_t folderMode;
  bool folderOthers;  // the folder belongs to another user, else to the player
  bool linkOthers;    // the link that leads out of the folder belongs to another user
  bool chain;         // score.ini is the player's link to that one, in the same folder
  bool followed;
};

// What the kernel's protected-links rule lets a process follow.
const SharedLink kSharedLinks[] = {
    {"another user's link in a sticky shared folder", 01777, false, true, false, false},
    {"the player's link there", 01777, false, false, false, true},
    {"the folder owner's link there", 01777, true, true, false, true},
    {"the player's link to another user's link there", 01777, false, true, true, false},
    {"another user's link in a shared folder without the sticky bit", 0777, false, true, false, true},
    {"another user's link in a sticky folder only its owner writes", 01755, false, true, false, true},
};

class LinkInSharedFolder : public RecordFolder, public ::testing::WithParamInterface<SharedLink> {
 protected:
  void SetUp() override {
    RecordFolder::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make another user's link";
    const SharedLink& c = GetParam();
    ASSERT_EQ(mkdir(Shared().c_str(), 0700), 0);
    ASSERT_EQ(chmod(Shared().c_str(), c.folderMode), 0);
    const uid_t folderOwner = c.folderOthers ? kNobody : geteuid();
    ASSERT_EQ(chown(Shared().c_str(), folderOwner, folderOwner), 0);
    PutBytes(Mine(), mine_);
    const std::string out = c.chain ? Shared() + "/middle" : Link();
    ASSERT_EQ(symlink("../mine.ini", out.c_str()), 0);
    const uid_t linkOwner = c.linkOthers ? kNobody : geteuid();
    ASSERT_EQ(lchown(out.c_str(), linkOwner, linkOwner), 0);
    if (c.chain) {
      ASSERT_EQ(symlink("middle", Link().c_str()), 0);
    }
    ASSERT_EQ(lstat(Link().c_str(), &link_), 0);
  }

  std::string Shared() const { return Folder() + "/shared"; }
  std::string Link() const { return Shared() + "/score.ini"; }
  std::string Mine() const { return Path("mine.ini"); }

  const QByteArray mine_ = Gbk("[easy]\nname=甲\nscore=50\n");
  struct stat link_ {};
};

TEST_P(LinkInSharedFolder, IsFollowedOnlyAsTheSystemWould) {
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
    EXPECT_EQ(Entries(), (QStringList{"mine.ini", "shared"})) << "something made beside it";
  }
  struct stat after {};
  ASSERT_EQ(lstat(Link().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, link_.st_ino) << "the link was replaced";
  EXPECT_EQ(after.st_uid, link_.st_uid);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkInSharedFolder, ::testing::ValuesIn(kSharedLinks), NameFromWhat());

}  // namespace

}  // namespace tessolin::records
