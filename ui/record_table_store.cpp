#include "ui/record_table_store.h"

#include "core/preset.h"

namespace tessolin::ui {

// The record file has a section for each difficulty the presets know, no more, no fewer.
static_assert(records::kRecordDifficulties == core::kHard);

void RecordTableStore::LoadRecords() { records::LoadRecords(table_); }
void RecordTableStore::ResetRecords() { records::ResetRecords(table_); }

void RecordTableStore::RefreshRecord(int d) { records::RefreshRecord(table_, d); }

std::int32_t RecordTableStore::RecordScore(int d) const { return table_.RecordScore(d); }

void RecordTableStore::SetRecord(int d, const std::string& name, std::int32_t score) {
  table_.SetRecord(d, name, score);
}

bool RecordTableStore::WriteRecord(int d) { return records::WriteRecord(table_, d); }

}  // namespace tessolin::ui
