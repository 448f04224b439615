#include "records/records.h"

#include <QCoreApplication>
#include <QString>

#include "records/ini_file.h"

namespace {

constexpr const char* kSections[4] = {"", "easy", "normal", "hard"};
constexpr char kDefaultName[] = "佚名";

void ReadTable(RecordTable& table) {
  const IniFile& file = *table.RecordFile;
  for (int d = 1; d <= 3; ++d) table.RecordName[d] = file.ReadString(kSections[d], "name", kDefaultName);
  for (int d = 1; d <= 3; ++d) table.RecordScore[d] = file.ReadInteger(kSections[d], "score", 0);
}

}  // namespace

RecordTable::RecordTable() = default;
RecordTable::~RecordTable() = default;

void LoadRecords(RecordTable& table) {
  LoadRecords(table, (QCoreApplication::applicationDirPath() + QStringLiteral("/score.ini")).toStdString());
}

void LoadRecords(RecordTable& table, const std::string& path) {
  table.RecordFile = std::make_unique<IniFile>(path);
  ReadTable(table);
}

void WriteRecord(RecordTable& table, int d) {
  table.RecordFile->WriteString(kSections[d], "name", table.RecordName[d]);
  table.RecordFile->WriteInteger(kSections[d], "score", table.RecordScore[d]);
}

void ResetRecords(RecordTable& table) {
  for (int d = 1; d <= 3; ++d) table.RecordFile->WriteString(kSections[d], "name", kDefaultName);
  for (int d = 1; d <= 3; ++d) table.RecordFile->WriteInteger(kSections[d], "score", 0);
  ReadTable(table);
}
