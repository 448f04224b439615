// A stand-in for the game in the record location tests: it finds its record file the way
// the game does, prints where and what the easy record is, and stores a new one if given.
#include <cstdio>
#include <cstdlib>

#include "records/ini_file.h"
#include "records/records.h"

namespace records = tessolin::records;

int main(int argc, char** argv) {
  records::RecordTable table;
  records::LoadRecords(table);
  std::printf("%s\n%s %d\n", table.RecordFileName().c_str(), table.RecordName(1).c_str(),
              table.RecordScore(1));
  if (argc != 3) return 0;
  table.SetRecord(1, argv[1], std::atoi(argv[2]));
  try {
    records::WriteRecord(table, 1);
  } catch (const records::RecordWriteError& e) {
    std::printf("%s\n", e.what());
    return 2;
  }
  return 0;
}
