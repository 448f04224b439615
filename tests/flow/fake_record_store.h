#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "flow/record_store.h"
#include "records/records.h"

namespace tessolin::flow {

// The records without a file. `table` is what this game holds, `stored` what the file would
// hold; another copy of the game sharing the file writes into `stored` alone. The rules
// between them are the record file's: a refresh takes in a record stored by someone else
// since this game last looked, and a write stores only a score above the stored one. Calls that reach the
// file are logged, in order, into the list of calls given (the fake window's), so a test sees them among the
// boxes and the dialog.
class FakeRecordStore : public RecordStore {
 public:
  struct Record {
    std::string name = "佚名";
    std::int32_t score = 0;
    bool operator==(const Record&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Record& r) {
      return out << '"' << r.name << "\" " << r.score;
    }
  };

  // One of each per difficulty 1..3.
  template <typename T>
  class PerDifficulty {
   public:
    T& operator[](int d) { return values_[static_cast<std::size_t>(d)]; }
    const T& operator[](int d) const { return values_[static_cast<std::size_t>(d)]; }

   private:
    std::array<T, 4> values_{};  // 0 is unused
  };

  explicit FakeRecordStore(std::vector<std::string>& calls) : calls_(calls) {}

  PerDifficulty<Record> table;
  PerDifficulty<Record> stored;
  // Every write is refused, as a read-only folder refuses it; the file keeps what it held.
  bool refuseWrites = false;

  void StoreAsAnotherCopy(int d, const std::string& name, std::int32_t score) { stored[d] = {name, score}; }

  void RefreshRecord(int d) override {
    Log("RefreshRecord " + std::to_string(d));
    if (StoredByOthers(d)) Take(d);
  }
  std::int32_t RecordScore(int d) const override { return table[d].score; }
  void SetRecord(int d, const std::string& name, std::int32_t score) override {
    Log("SetRecord " + std::to_string(d) + " " + name + " " + std::to_string(score));
    table[d] = {name, score};
  }
  bool WriteRecord(int d) override {
    Log("WriteRecord " + std::to_string(d));
    if (refuseWrites) throw records::RecordWriteError("Unable to write to /refused/score.ini");
    if (stored[d].score >= table[d].score) {
      Take(d);
      return false;
    }
    stored[d] = table[d];
    seen_[d] = stored[d].score;
    return true;
  }

 private:
  bool StoredByOthers(int d) const { return stored[d].score != seen_[d]; }
  void Take(int d) {
    table[d] = stored[d];
    seen_[d] = stored[d].score;
  }
  void Log(const std::string& line) { calls_.push_back(line); }

  std::vector<std::string>& calls_;
  // The score the file held when this game last read or wrote it.
  PerDifficulty<std::int32_t> seen_;
};

}  // namespace tessolin::flow
