#include <gtest/gtest.h>

#include <QFileDevice>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "records/ini_file.h"
#include "support/ini_access.h"
#include "records/records.h"
#include "support/case_name.h"
#include "support/record_files.h"

namespace tessolin::records {

namespace {

struct WriteCase {
  const char* what;
  const char* start;  // nullptr: no file; UTF-8, stored as GBK
  const char* section;
  const char* key;
  const char* value;
  const char* expected;
};

const WriteCase kWriteCases[] = {
    {"new file", nullptr, "easy", "name", "佚名", "[easy]\nname=佚名\n"},
    {"empty file", "", "easy", "name", "x", "[easy]\nname=x\n"},
    {"new key after the last key, before blank lines", "[easy]\nname=a\n\n[normal]\nname=b\n", "easy",
     "score", "5", "[easy]\nname=a\nscore=5\n\n[normal]\nname=b\n"},
    {"new key in a section without keys", "[easy]\n\n[normal]\n", "easy", "score", "5",
     "[easy]\nscore=5\n\n[normal]\n"},
    {"new key before a trailing comment", "[easy]\nname=a\n; normal follows\n[normal]\n", "easy", "score",
     "5", "[easy]\nname=a\nscore=5\n; normal follows\n[normal]\n"},
    {"commented key is not the key", "[easy]\n;name=a\n", "easy", "name", "x", "[easy]\nname=x\n;name=a\n"},
    {"new key at the end without a final line end", "[easy]\nname=a", "easy", "score", "5",
     "[easy]\nname=a\nscore=5\n"},
    {"new key in the last section", "[easy]\nname=a\n", "EASY", "score", "5", "[easy]\nname=a\nscore=5\n"},
    {"new section after a final line end", "[easy]\nname=a\n", "hard", "name", "x",
     "[easy]\nname=a\n\n[hard]\nname=x\n"},
    {"new section without a final line end", "[easy]\nname=a", "hard", "name", "x",
     "[easy]\nname=a\n\n[hard]\nname=x\n"},
    {"new section after a blank last line", "[easy]\nname=a\n\n", "hard", "name", "x",
     "[easy]\nname=a\n\n[hard]\nname=x\n"},
    {"replace keeps spelling and spacing", "[Easy]\n  NAME = old  \nscore=1\n", "easy", "name", "new",
     "[Easy]\n  NAME = new\nscore=1\n"},
    {"replace an empty value", "[easy]\nname=\nscore=1\n", "easy", "name", "x", "[easy]\nname=x\nscore=1\n"},
    {"replace with an empty value", "[easy]\nname=old\n", "easy", "name", "", "[easy]\nname=\n"},
    {"replace without a final line end", "[easy]\nname=old", "easy", "name", "new", "[easy]\nname=new"},
    {"replace in the first duplicate section", "[easy]\nname=a\n[easy]\nname=b\n", "easy", "name", "new",
     "[easy]\nname=new\n[easy]\nname=b\n"},
    {"replace the first duplicate key", "[easy]\nname=a\nname=b\n", "easy", "name", "new",
     "[easy]\nname=new\nname=b\n"},
    {"replace keeps CRLF", "[easy]\r\nname=old\r\nscore=1\r\n", "easy", "name", "new",
     "[easy]\r\nname=new\r\nscore=1\r\n"},
    {"new key keeps CRLF", "[easy]\r\nname=a\r\n", "easy", "score", "5", "[easy]\r\nname=a\r\nscore=5\r\n"},
    {"new section keeps CR", "[easy]\rname=a", "hard", "name", "x", "[easy]\rname=a\r\r[hard]\rname=x\r"},
    {"unknown lines kept", "junk\n[easy]\nfoo = bar\n#x\nname=a\n", "easy", "name", "b",
     "junk\n[easy]\nfoo = bar\n#x\nname=b\n"},
    {"section named with second byte ']'", "[乚]\nname=a\n", "乚", "name", "b", "[乚]\nname=b\n"},
    {"Chinese value", "[easy]\nname=a\n", "easy", "name", "张三廬", "[easy]\nname=张三廬\n"},
    {"leading blank quoted", nullptr, "e", "k", " x", "[e]\nk=\" x\"\n"},
    {"trailing blank quoted", nullptr, "e", "k", "x\t", "[e]\nk=\"x\t\"\n"},
    {"double-quoted value quoted again", nullptr, "e", "k", "\"q\"", "[e]\nk=\"\"q\"\"\n"},
    {"single-quoted value quoted", nullptr, "e", "k", "'q'", "[e]\nk=\"'q'\"\n"},
    {"open quote left alone", nullptr, "e", "k", "\"q", "[e]\nk=\"q\n"},
    {"inner quotes left alone", nullptr, "e", "k", "a\"b'", "[e]\nk=a\"b'\n"},
    {"line feed becomes a blank", nullptr, "e", "k", "a\nb", "[e]\nk=a b\n"},
    {"CR and LF at the end become quoted blanks", nullptr, "e", "k", "a\r\n", "[e]\nk=\"a  \"\n"},
};

class IniWrite : public RecordFolder, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(IniWrite, GivesTheExactBytes) {
  const WriteCase& c = GetParam();
  if (c.start) PutBytes(Path(), Gbk(c.start));
  IniFile ini(Path());
  WriteString(ini, c.section, c.key, c.value);
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(Gbk(c.expected))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, IniWrite, ::testing::ValuesIn(kWriteCases), NameFromWhat());

TEST_F(RecordFolder, WrittenValuesReadBackUnchanged) {
  const char* values[] = {" lead", "trail ", " both ",   "\t",   "  ",    "\"dq\"", "'sq'",
                          "\"",    "'",      "\"mixed'", "a\"b", "",      "\"\"",   "''",
                          "=",     "[x]",    ";x",       "#x",   "张 三", "乚]",    "x=y"};
  IniFile ini(Path());
  for (const char* value : values) {
    WriteString(ini, "easy", "name", value);
    EXPECT_EQ(ReadString(ini, "easy", "name", "DEF"), value) << '"' << value << '"';
  }
}

// Bytes that are not GBK text stay exactly as they were, on both sides of the written line.
TEST_F(RecordFolder, UndecodableBytesAroundAWriteSurvive) {
  const QByteArray head("\xFF\xFE\x80junk\x81\n[easy]\nname=\x81\n\x81=\x81\r\n");
  const QByteArray tail("\nscore=\xFF\n[hard]\nname=\x81]\x81");
  PutBytes(Path(), head + "[normal]\nname=old" + tail);
  IniFile ini(Path());
  WriteString(ini, "normal", "name", "new");
  EXPECT_EQ(Shown(GetBytes(Path())), Shown(head + "[normal]\nname=new" + tail));
  WriteString(ini, "normal", "other", "1");
  EXPECT_EQ(Shown(GetBytes(Path())),
            Shown(head + "[normal]\nname=new\nscore=\xFF\nother=1\n[hard]\nname=\x81]\x81"));
}

// A record is a name and a score written in one replacement. In a file whose last line
// is the section's only key, without a line end, the new name goes after that line and
// the score stays on its own line.
TEST_F(RecordFolder, OneReplacementAfterALastLineWithoutItsEnd) {
  const struct {
    const char* what;
    const char* start;
    const char* expected;
  } cases[] = {
      {"a value", "[hard]\nscore=1", "[hard]\nscore=9\nname=x\n"},
      {"an empty value", "[hard]\nscore=", "[hard]\nscore=9\nname=x\n"},
      {"blanks after the sign", "[hard]\rscore= ", "[hard]\rscore= 9\rname=x\r"},
  };
  for (const auto& c : cases) {
    PutBytes(Path(), c.start);
    IniFile ini(Path());
    const ProfileKey keys[] = {{"hard", "name"}, {"HARD", "Score"}};
    ini.Update(keys, [](const ProfileValues&) { return ProfileValues{"x", "9"}; });
    EXPECT_EQ(Shown(GetBytes(Path())), Shown(c.expected)) << c.what;
  }
}

TEST_F(RecordFolder, IntegersAreWrittenInDecimal) {
  IniFile ini(Path());
  WriteInteger(ini, "e", "a", 1250);
  WriteInteger(ini, "e", "b", -5);
  WriteInteger(ini, "e", "c", INT32_MIN);
  EXPECT_EQ(Shown(GetBytes(Path())), "[e]\\na=1250\\nb=-5\\nc=-2147483648\\n");
  EXPECT_EQ(ReadInteger(ini, "e", "c", 0), INT32_MIN);
}

TEST_F(RecordFolder, AWriteKeepsTheFilesPermissions) {
  PutBytes(Path(), "[easy]\nname=a\n");
  const QString path = QString::fromStdString(Path());
  const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, mode));
  IniFile ini(Path());
  WriteString(ini, "easy", "name", "b");
  EXPECT_EQ(
      QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
      mode);
  EXPECT_EQ(Entries(), QStringList{"score.ini"}) << "nothing left beside the file";
}

// The file is written privately first, yet a new one ends with the mode a new file of
// any program gets.
TEST_F(RecordFolder, ANewFileGetsTheModeTheUmaskGives) {
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    const mode_t saved = umask(mask);
    IniFile file(Path());
    WriteString(file, "easy", "name", "a");
    umask(saved);
    struct stat st {};
    ASSERT_EQ(stat(Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
    ASSERT_EQ(unlink(Path().c_str()), 0);
  }
}

}  // namespace

}  // namespace tessolin::records
