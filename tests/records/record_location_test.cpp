#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "records/ini_file.h"
#include "support/ini_access.h"
#include "records/record_location.h"
#include "records/records.h"
#include "refused_write.h"
#include "support/record_files.h"

namespace tessolin::records {

namespace {

// "字母" in GBK: not valid UTF-8, as folders unpacked from archives made on Chinese
// systems are named.
const std::string kGbkName = "\xD7\xD6\xC4\xB8";

// The shared helpers go through text paths; these take the bytes as they are.
void PutRaw(const std::string& path, const QByteArray& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}
QByteArray GetRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

struct ProgramRun {
  int status = -1;
  std::string output;
};

// Runs a program by its raw path, which no text conversion may touch.
ProgramRun RunProgram(const std::string& program, std::vector<std::string> args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  ProgramRun run;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

using RecordLocation = RecordFolder;

TEST_F(RecordLocation, TheRecordFileIsBesideTheRunningProgram) {
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(ProgramFolder() + "/", exe.substr(0, exe.rfind('/') + 1));
  EXPECT_EQ(RecordFilePath(), ProgramFolder() + "/score.ini");
}

// The program is copied into folders whose names the locale cannot decode; it must read
// and write its own file there, never one at the filesystem's root.
TEST_F(RecordLocation, AProgramInAFolderNamedInOtherBytesKeepsItsOwnFile) {
  for (const std::string& name : {kGbkName, std::string("\xFF\xFE"), std::string("plain")}) {
    SCOPED_TRACE(Shown(QByteArray::fromStdString(name)).c_str());
    const std::string folder = Folder() + "/" + name;
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string program = folder + "/record_probe";
    std::filesystem::copy_file(RECORD_PROBE, program);
    PutRaw(folder + "/score.ini", Gbk("[easy]\nname=甲\nscore=50\n"));

    const ProgramRun first = RunProgram(program, {"乙", "60"});
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output, folder + "/score.ini\n甲 50\n");
    EXPECT_EQ(Shown(GetRaw(folder + "/score.ini")), Shown(Gbk("[easy]\nname=乙\nscore=60\n")));

    const ProgramRun second = RunProgram(program, {});
    EXPECT_EQ(second.output, folder + "/score.ini\n乙 60\n");
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"record_probe", "score.ini"}));
  }
}

struct ShownCase {
  const char* what;
  std::string folder;  // raw bytes
  std::string shown;   // UTF-8
};

TEST_F(RecordLocation, ARefusalShowsThePathAsWellAsItsBytesAllow) {
  const ShownCase cases[] = {
      {"GBK bytes read as GBK", kGbkName, "字母"},
      {"UTF-8 stays UTF-8", "字母", "字母"},
      {"neither shows marks", "\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = Folder() + "/" + c.folder;
    ASSERT_EQ(mkdir(folder.c_str(), 0500), 0);  // read-only: every write is refused
    RecordTable table;
    LoadRecords(table, folder + "/score.ini");
    table.SetRecord(2, table.RecordName(2), 10);
    ExpectWriteRefused(table, 2, Folder() + "/" + c.shown + "/score.ini");
    chmod(folder.c_str(), 0700);
  }
}

// Folders as an install and a build leave them: prefix/bin holds the installed copy.
class RecordPlace : public RecordFolder {
 protected:
  void SetUp() override {
    RecordFolder::SetUp();
    for (const char* folder : {"prefix/bin", "prefix/bin2", "build/ui", "copy"})
      ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder() + "/" + folder)));
    ASSERT_EQ(symlink((Folder() + "/prefix/bin").c_str(), (Folder() + "/link").c_str()), 0);
    ASSERT_EQ(mkdir((Folder() + "/" + kGbkName).c_str(), 0755), 0);
  }
  std::string In(const std::string& folder) const { return Folder() + "/" + folder; }
};

struct PlaceCase {
  const char* what;
  std::string program;    // relative to the test's folder
  std::string installed;  // likewise; empty: no install prefix
  bool inDataFolder;
};

TEST_F(RecordPlace, OnlyTheInstalledCopyKeepsItsRecordsInTheDataFolder) {
  const PlaceCase cases[] = {
      {"the build folder", "build/ui", "prefix/bin", false},
      {"the installed copy", "prefix/bin", "prefix/bin", true},
      {"started through a link to the binary folder", "link", "prefix/bin", true},
      {"the binary folder given through a link", "prefix/bin", "link", true},
      {"the binary folder given with a trailing slash", "prefix/bin", "prefix/bin/", true},
      {"a folder whose name starts with the binary folder's", "prefix/bin2", "prefix/bin", false},
      {"the prefix itself", "prefix", "prefix/bin", false},
      {"a portable copy", "copy", "prefix/bin", false},
      {"a binary folder that was never installed", "prefix/bin", "prefix/none", false},
      {"an installed copy in a folder named in GBK bytes", kGbkName, kGbkName, true},
      {"a portable copy in a folder named in GBK bytes", kGbkName, "prefix/bin", false},
  };
  const std::string data = In("data");
  for (const PlaceCase& c : cases) {
    const std::string program = In(c.program);
    EXPECT_EQ(RecordFilePathFor(program, In(c.installed), data),
              c.inDataFolder ? data + "/tessolin/score.ini" : program + "/score.ini")
        << c.what;
    // Without a data folder, only the installed copy has no place for its records.
    EXPECT_EQ(RecordFilePathFor(program, In(c.installed), std::nullopt),
              c.inDataFolder ? std::nullopt : std::optional(program + "/score.ini"))
        << c.what << ", without a data folder";
  }
  EXPECT_EQ(RecordFilePathFor(In("prefix/bin"), "", data), In("prefix/bin") + "/score.ini")
      << "no install prefix at all";
  EXPECT_FALSE(Exists(data)) << "finding the place makes nothing";
}

TEST(DataHome, IsAnAbsoluteXdgDataHomeOrElseUnderAnAbsoluteHome) {
  struct Case {
    const char* what;
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME", "/data", "/home/p", "/data"},
      {"XDG_DATA_HOME without HOME", "/data", nullptr, "/data"},
      {"HOME alone", nullptr, "/home/p", "/home/p/.local/share"},
      {"an empty XDG_DATA_HOME", "", "/home/p", "/home/p/.local/share"},
      {"a relative XDG_DATA_HOME", "data", "/home/p", "/home/p/.local/share"},
      {"a dot for XDG_DATA_HOME", ".", "/home/p", "/home/p/.local/share"},
      {"HOME at the root", nullptr, "/", "/.local/share"},
      {"neither", nullptr, nullptr, std::nullopt},
      {"an empty HOME", nullptr, "", std::nullopt},
      {"a relative HOME", nullptr, "home/p", std::nullopt},
      {"both relative", "data", "home/p", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DataHomeFor(c.xdgDataHome, c.home), c.expected) << c.what;
}

// The installed copy with no data folder: the game plays with the defaults, and a write is
// refused naming what is missing, never made in the working folder or at the root.
TEST_F(RecordLocation, AFileWithNoPlaceReadsNothingAndRefusesEveryWrite) {
  const std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(Folder());
  IniFile nowhere = IniFile::Nowhere(kNoRecordPlace);
  EXPECT_EQ(ReadString(nowhere, "easy", "name", "DEF"), "DEF");
  EXPECT_TRUE(ReadSections(nowhere).empty());
  nowhere.RemoveLeftovers();
  try {
    WriteString(nowhere, "easy", "name", "x");
    ADD_FAILURE() << "no error";
  } catch (const RecordWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to $HOME/.local/share/tessolin/score.ini");
  }
  EXPECT_THROW(WriteInteger(nowhere, "easy", "score", 1), RecordWriteError);
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(Entries().isEmpty()) << "something was made in the working folder";
  EXPECT_TRUE(nowhere.FileName().empty());
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The installed copy's data folder: made by the first write, not by loading, and private.
TEST_F(RecordPlace, TheFirstWriteMakesTheDataFolder) {
  const std::string path = In("data/tessolin/score.ini");
  RecordTable table;
  LoadRecords(table, path, MissingFolder::Made);
  EXPECT_FALSE(Exists(In("data"))) << "loading makes nothing";

  table.SetRecord(2, "甲", 320);
  WriteRecord(table, 2);
  EXPECT_EQ(FromGbk(GetBytes(path)), "[normal]\nname=甲\nscore=320\n");
  EXPECT_EQ(ModeOf(In("data")), 0700u);
  EXPECT_EQ(ModeOf(In("data/tessolin")), 0700u);

  RecordTable again;
  LoadRecords(again, path);
  EXPECT_EQ(again.RecordScore(2), 320);
}

// ".." after a folder that is not there leads nowhere it could name: the folders are made
// where the path leads without it, and the missing one is not made on the way.
TEST_F(RecordPlace, ADataFolderThroughAMissingFolderAndDotDotMakesNoStrayFolder) {
  const std::string path = In("x/../data/./tessolin/score.ini");
  RecordTable table;
  LoadRecords(table, path, MissingFolder::Made);
  table.SetRecord(2, "甲", 320);
  WriteRecord(table, 2);
  EXPECT_FALSE(Exists(In("x"))) << "a stray folder";
  EXPECT_EQ(FromGbk(GetBytes(In("data/tessolin/score.ini"))), "[normal]\nname=甲\nscore=320\n");
  RecordTable again;
  LoadRecords(again, path);
  EXPECT_EQ(again.RecordScore(2), 320) << "read back on the same road";
}

TEST_F(RecordPlace, ResetMakesTheDataFolderAndLeavesAnExistingParentAlone) {
  ASSERT_EQ(mkdir(In("data").c_str(), 0751), 0);
  const std::string path = In("data/tessolin/score.ini");
  RecordTable table;
  LoadRecords(table, path, MissingFolder::Made);
  ResetRecords(table);
  EXPECT_TRUE(Exists(path));
  EXPECT_EQ(ModeOf(In("data")), 0751u);
  EXPECT_EQ(ModeOf(In("data/tessolin")), 0700u);
}

// Only the program's own record file gets its folder made; a file loaded from a given path
// afterwards is written as it stands.
TEST_F(RecordPlace, AGivenPathAfterTheProgramsOwnFileMakesNoFolder) {
  RecordTable table;
  LoadRecords(table);
  LoadRecords(table, In("gone/score.ini"));
  table.SetRecord(1, table.RecordName(1), 10);
  EXPECT_THROW(WriteRecord(table, 1), RecordWriteError);
  EXPECT_THROW(ResetRecords(table), RecordWriteError);
  EXPECT_FALSE(Exists(In("gone")));
}

TEST_F(RecordPlace, ADataFolderThatCannotBeMadeRefusesTheWriteWithThePath) {
  PutBytes(In("data"), "a file where the folder belongs");
  const std::string path = In("data/tessolin/score.ini");
  RecordTable table;
  LoadRecords(table, path, MissingFolder::Made);
  table.SetRecord(1, table.RecordName(1), 10);
  ExpectWriteRefused(table, 1, path);
  EXPECT_EQ(GetBytes(In("data")), "a file where the folder belongs");
}

}  // namespace

}  // namespace tessolin::records
