#pragma once

#include <cstdint>
#include <string>

#include "flow/record_store.h"
#include "records/records.h"

namespace tessolin::ui {

// The game's records as the flow sees them: the table in memory over the record file.
// Every call goes straight to the table, so the file is read and written exactly when and
// as the records code does it; a refused write leaves as records::RecordWriteError.
class RecordTableStore final : public flow::RecordStore {
 public:
  explicit RecordTableStore(records::RecordTable& table) : table_(table) {}

  void RefreshRecord(int d) override;
  std::int32_t RecordScore(int d) const override;
  void SetRecord(int d, const std::string& name, std::int32_t score) override;
  void WriteRecord(int d) override;

 private:
  records::RecordTable& table_;
};

}  // namespace tessolin::ui
