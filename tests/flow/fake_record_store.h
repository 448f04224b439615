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
// since this game last looked, and a write lets such a record stand when it is at least as
// high. Calls that reach the file are logged, in order, into the list of calls given (the
// fake window's), so a test sees them among the boxes and the dialog.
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

  explicit FakeRecordStore(std::vector<std::string>& calls) : calls_(calls) {}

  // Indexed by difficulty; 0 is unused.
  std::array<Record, 4> table;
  std::array<Record, 4> stored;
  // Every write is refused, as a read-only folder refuses it; the file keeps what it held.
  bool refuseWrites = false;

  void StoreAsAnotherCopy(int d, const std::string& name, std::int32_t score) { stored[At(d)] = {name, score}; }

  void RefreshRecord(int d) override {
    Log("RefreshRecord " + std::to_string(d));
    if (StoredByOthers(d)) Take(d);
  }
  std::int32_t RecordScore(int d) const override { return table[At(d)].score; }
  void SetRecord(int d, const std::string& name, std::int32_t score) override {
    Log("SetRecord " + std::to_string(d) + " " + name + " " + std::to_string(score));
    table[At(d)] = {name, score};
  }
  void WriteRecord(int d) override {
    Log("WriteRecord " + std::to_string(d));
    if (refuseWrites) throw records::RecordWriteError("Unable to write to /refused/score.ini");
    if (StoredByOthers(d) && stored[At(d)].score >= table[At(d)].score) {
      Take(d);
    } else {
      stored[At(d)] = table[At(d)];
      seen_[At(d)] = stored[At(d)].score;
    }
  }

 private:
  static std::size_t At(int d) { return static_cast<std::size_t>(d); }
  bool StoredByOthers(int d) const { return stored[At(d)].score != seen_[At(d)]; }
  void Take(int d) {
    table[At(d)] = stored[At(d)];
    seen_[At(d)] = stored[At(d)].score;
  }
  void Log(const std::string& line) { calls_.push_back(line); }

  std::vector<std::string>& calls_;
  // The score the file held when this game last read or wrote it.
  std::array<std::int32_t, 4> seen_{};
};

}  // namespace tessolin::flow
