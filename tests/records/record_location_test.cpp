#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "records/ini_file.h"
#include "records/record_location.h"
#include "records/records.h"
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
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<std::size_t>(n));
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
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path().filename().string());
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
    table.RecordScore[2] = 10;
    try {
      WriteRecord(table, 2);
      ADD_FAILURE() << "no error";
    } catch (const RecordWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + Folder() + "/" + c.shown + "/score.ini");
    }
    chmod(folder.c_str(), 0700);
  }
}

}  // namespace

}  // namespace tessolin::records
