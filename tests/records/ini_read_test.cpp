#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

#include "records/ini_file.h"
#include "support/ini_access.h"
#include "support/case_name.h"
#include "support/record_files.h"

namespace tessolin::records {

namespace {

struct ReadCase {
  const char* what;
  const char* file;  // UTF-8; stored as GBK
  const char* section;
  const char* key;
  const char* expected;
};

const ReadCase kReadCases[] = {
    {"plain", "[easy]\nname=abc\n", "easy", "name", "abc"},
    {"blanks around line and equals", "  [easy]  \n\t name \t=\t abc def \t\n", "easy", "name", "abc def"},
    {"blanks inside brackets", "[ easy ]\nname=x\n", "easy", "name", "x"},
    {"text after the bracket", "[easy] ; old\nname=x\n", "easy", "name", "x"},
    {"last bracket closes", "[ea]sy]\nname=x\n", "ea]sy", "name", "x"},
    {"unclosed bracket opens nothing", "[easy]\n[normal\nname=x\n", "easy", "name", "x"},
    {"unclosed bracket is no section", "[easy\nname=x\n", "easy", "name", "DEF"},
    {"double quotes stripped", "[easy]\nname=\"  a b  \"\n", "easy", "name", "  a b  "},
    {"single quotes stripped", "[easy]\nname='x'\n", "easy", "name", "x"},
    {"one pair stripped", "[easy]\nname=\"\"x\"\"\n", "easy", "name", "\"x\""},
    {"quotes then blanks", "[easy]\nname= \"x\" \n", "easy", "name", "x"},
    {"mismatched quotes kept", "[easy]\nname=\"x'\n", "easy", "name", "\"x'"},
    {"lone quote kept", "[easy]\nname=\"\n", "easy", "name", "\""},
    {"inner quotes kept", "[easy]\nname=a\"b\"\n", "easy", "name", "a\"b\""},
    {"empty value", "[easy]\nname=\n", "easy", "name", ""},
    {"empty quoted value", "[easy]\nname=\"\"\n", "easy", "name", ""},
    {"equals in value", "[easy]\nname=a=b\n", "easy", "name", "a=b"},
    {"brackets in value", "[easy]\nname=[x]\n", "easy", "name", "[x]"},
    {"empty file", "", "easy", "name", "DEF"},
    {"missing key", "[easy]\nscore=1\n", "easy", "name", "DEF"},
    {"missing section", "[normal]\nname=x\n", "easy", "name", "DEF"},
    {"key before any section", "name=x\n[easy]\n", "easy", "name", "DEF"},
    {"key of the next section", "[easy]\n[normal]\nname=x\n", "easy", "name", "DEF"},
    {"semicolon line", "[easy]\n;name=x\n", "easy", "name", "DEF"},
    {"hash line", "[easy]\n  #name=x\n", "easy", "name", "DEF"},
    {"key after a comment", "[easy]\n;name=x\nname=y\n", "easy", "name", "y"},
    {"line without equals", "[easy]\nname\n", "easy", "name", "DEF"},
    {"key after a line without equals", "[easy]\nname\nname=z\n", "easy", "name", "z"},
    {"section and key case", "[EaSy]\nNAME=x\n", "easy", "name", "x"},
    {"asked for in capitals", "[easy]\nname=x\n[Hard]\nname=y\n", "HARD", "NAME", "y"},
    {"blanks before a section's name", "[easy]\nname=x\n[ \t hard]\nname=y\n", "Hard", "name", "y"},
    {"many other sections first", "[a]\n[e]\n[ea]\n[eas]\n[easyx]\n[h]\n[easy]\nname=x\n", "easy", "name",
     "x"},
    {"section named in Chinese among others", "[甲]\n[乙]\nname=a\n[丙]\n", "乙", "name", "a"},
    {"empty section name", "[x]\n[]\nname=e\n", "", "name", "e"},
    {"first section wins", "[easy]\nname=first\n[EASY]\nname=second\n", "easy", "name", "first"},
    {"later duplicate not searched", "[easy]\nscore=1\n[easy]\nname=second\n", "easy", "name", "DEF"},
    {"first key wins", "[easy]\nname=a\nName=b\n", "easy", "name", "a"},
    {"CR only", "[easy]\rname=x\rscore=1", "easy", "score", "1"},
    {"CRLF", "[easy]\r\nname=x\r\nscore=1\r\n", "easy", "name", "x"},
    {"mixed line ends", "[a]\r\nk=1\rj=2\nl=3", "a", "l", "3"},
    {"no final line end", "[easy]\nname=x", "easy", "name", "x"},
    {"Chinese value", "[easy]\nname=张三丰\n", "easy", "name", "张三丰"},
    // The GBK second byte of 乚 and 廬 is ']' (0x5D).
    {"second byte ']' in section", "[乚]\nname=x\n", "乚", "name", "x"},
    {"second byte ']' ends value", "[easy]\nname=廬山乚\n", "easy", "name", "廬山乚"},
    {"second byte ']' in key", "[easy]\n乚=y\n", "easy", "乚", "y"},
    {"second byte ']' before the bracket", "[廬]\nname=x\n[normal]\n", "廬", "name", "x"},
};

class IniRead : public RecordFolder, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniRead, GivesTheValue) {
  const ReadCase& c = GetParam();
  PutBytes(Path(), Gbk(c.file));
  const IniFile ini(Path());
  EXPECT_EQ(ReadString(ini, c.section, c.key, "DEF"), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, IniRead, ::testing::ValuesIn(kReadCases), NameFromWhat());

struct LengthCase {
  const char* what;
  std::string unit;  // one character, UTF-8
  int count;
  int expected;
};

TEST_F(RecordFolder, LongValuesAreCutToTheLimitInCharacters) {
  const LengthCase cases[] = {
      {"ASCII at the limit", "a", 2047, 2047},    {"ASCII one past", "a", 2048, 2047},
      {"Chinese at the limit", "张", 2047, 2047}, {"Chinese one past", "张", 2048, 2047},
      {"very long line", "x", 1 << 20, 2047},
  };
  for (const LengthCase& c : cases) {
    std::string value;
    for (int i = 0; i < c.count; ++i) value += c.unit;
    PutBytes(Path(), Gbk("[easy]\nname=" + value + "\nscore=3\n"));
    const IniFile ini(Path());
    const std::string got = ReadString(ini, "easy", "name", "DEF");
    EXPECT_EQ(QString::fromStdString(got).size(), c.expected) << c.what;
    EXPECT_EQ(got, value.substr(0, static_cast<std::size_t>(c.expected) * c.unit.size())) << c.what;
    EXPECT_EQ(ReadInteger(ini, "easy", "score", 0), 3) << c.what << ": the next line still reads";
  }
}

TEST_F(RecordFolder, MissingFileGivesDefaultsAndStaysMissing) {
  const IniFile ini(Path());
  EXPECT_EQ(ReadString(ini, "easy", "name", "DEF"), "DEF");
  EXPECT_EQ(ReadInteger(ini, "easy", "score", -3), -3);
  EXPECT_TRUE(ReadSections(ini).empty());
  EXPECT_FALSE(Exists(Path()));
}

TEST_F(RecordFolder, EveryReadSeesTheFileAsItIsNow) {
  const IniFile ini(Path());
  PutBytes(Path(), "[easy]\nname=one\n");
  EXPECT_EQ(ReadString(ini, "easy", "name", "DEF"), "one");
  PutBytes(Path(), "[easy]\nname=two\n");
  EXPECT_EQ(ReadString(ini, "easy", "name", "DEF"), "two");
  ASSERT_TRUE(QFile::remove(QString::fromStdString(Path())));
  EXPECT_EQ(ReadString(ini, "easy", "name", "DEF"), "DEF");
}

TEST_F(RecordFolder, SectionsAndKeysAreListedInFileOrder) {
  PutBytes(Path(), Gbk("x=1\n[easy]\nname=a\n;score=1\nScore=2\nname=b\n[乚]\n[EASY]\nmore=1\n"));
  const IniFile ini(Path());
  EXPECT_EQ(ReadSections(ini), (std::vector<std::string>{"easy", "乚", "EASY"}));
  EXPECT_EQ(ReadSection(ini, "Easy"), (std::vector<std::string>{"name", "Score", "name"}));
  EXPECT_TRUE(ReadSection(ini, "hard").empty());
}

// Sections are searched for by skipping ahead over the bytes, so each wanted header is
// put at every distance from the file's start, just after brackets that open nothing
// wanted: inside a line, an unclosed one, and other sections sharing a first letter.
TEST_F(RecordFolder, SectionsAreFoundAfterAnyRunOfOtherBytes) {
  const ProfileKey keys[] = {{"easy", "name"}, {"hard", "name"}, {"", "name"}};
  for (const char* eol : {"\n", "\r\n", "\r"}) {
    const std::string e = eol;
    for (int run = 0; run < 150; ++run) {
      const std::string filler(static_cast<std::size_t>(run), run % 2 ? 'x' : '[');
      const std::string file = filler + e + "a[easy]" + e + "[e]" + e + " [easy" + e + "name=no" + e +
                               "\t[easy]" + e + "name=1" + e + filler + "[h" + e + "[hard] x" + e + "name=2" +
                               e + "[]" + e + "name=3";
      PutBytes(Path(), QByteArray::fromStdString(file));
      const ProfileValues values = IniFile(Path()).ReadValues(keys);
      EXPECT_EQ(values, (ProfileValues{"1", "2", "3"})) << "run " << run << " " << Shown(QByteArray(eol));
    }
  }
}

struct IntegerCase {
  const char* text;
  std::int32_t expected;  // kDef: the default
};

constexpr std::int32_t kDef = -77;

const IntegerCase kIntegerCases[] = {
    {"0", 0},
    {"-5", -5},
    {"+5", 5},
    {"007", 7},
    {"00000000000000000000042", 42},
    {"  7", 7},
    {"\t7", 7},
    {"5 ", kDef},
    {"", kDef},
    {" ", kDef},
    {"abc", kDef},
    {"12abc", kDef},
    {"1e3", kDef},
    {"-", kDef},
    {"+", kDef},
    {"--5", kDef},
    {"\xEF\xBC\x95", kDef},  // a full-width 5
    {"2147483647", 2147483647},
    {"2147483648", kDef},
    {"-2147483648", INT32_MIN},
    {"-2147483649", kDef},
    {"99999999999999999999999999", kDef},
    {"0x1F", 31},
    {"0X1f", 31},
    {"0x7FFFFFFF", 2147483647},
    {"0x80000000", kDef},
    {"0xFFFFFFFF", kDef},
    {"0x", kDef},
    {"0x1", 1},
    {"0xZZ", kDef},
    {"0x1G", kDef},
    {"0x 1", kDef},
    {"0x-1", kDef},
    {"-0x1F", kDef},
    {" 0x1F", kDef},
    {"0x1F ", kDef},
    {"$1F", 31},
    {"$1f", 31},
    {"-$1F", -31},
    {"  $10", 16},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", kDef},
    {"-$80000000", INT32_MIN},
    {"$", kDef},
    {"$G", kDef},
};

TEST(ParseProfileInteger, FollowsTheIntegerRules) {
  for (const IntegerCase& c : kIntegerCases)
    EXPECT_EQ(ParseProfileInteger(c.text, kDef), c.expected) << '"' << c.text << '"';
}

TEST_F(RecordFolder, IntegersComeFromTheValueAfterTrimmingAndQuotes) {
  PutBytes(Path(), "[easy]\nhex = 0x1F \nspaced=\"5 \"\nlead=\"  7\"\nempty=\nword=abc\n");
  const IniFile ini(Path());
  EXPECT_EQ(ReadInteger(ini, "easy", "hex", kDef), 31);
  EXPECT_EQ(ReadInteger(ini, "easy", "spaced", kDef), kDef);
  EXPECT_EQ(ReadInteger(ini, "easy", "lead", kDef), 7);
  EXPECT_EQ(ReadInteger(ini, "easy", "empty", kDef), kDef);
  EXPECT_EQ(ReadInteger(ini, "easy", "word", kDef), kDef);
  EXPECT_EQ(ReadInteger(ini, "easy", "missing", kDef), kDef);
}

}  // namespace

}  // namespace tessolin::records
