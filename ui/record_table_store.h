#pragma once

#include <cstdint>
#include <string>

#include "flow/record_store.h"
#include "records/records.h"

namespace tessolin::ui {

// The game's records as the flow and the hall of fame see them: the table in memory over
// the record file. Every call goes straight to the table, so the file is read and written
// exactly when and as the records code does it; a refused write leaves as
// records::RecordWriteError.
class RecordTableStore final : public flow::RecordStore {
 public:
  explicit RecordTableStore(records::RecordTable& table) : table_(table) {}

  // The program's own record file, read into the table.
  void LoadRecords();
  const std::string& RecordName(int d) const { return table_.RecordName(d); }
  // Every difficulty back to its default, in the file and in the table.
  void ResetRecords();

  void RefreshRecord(int d) override;
  std::int32_t RecordScore(int d) const override;
  void SetRecord(int d, const std::string& name, std::int32_t score) override;
  bool WriteRecord(int d) override;

 private:
  records::RecordTable& table_;
};

}  // namespace tessolin::ui
