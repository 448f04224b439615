#pragma once

#include <cstdint>
#include <string>

namespace tessolin::flow {

// What the game flow needs of the stored records, one difficulty (1..core::kHard) at a time.
// A write the system refuses throws from WriteRecord; the flow catches nothing, so the error
// reaches the window's event boundary as it was thrown.
class RecordStore {
 public:
  virtual ~RecordStore() = default;

  // Takes in the record another copy of the game may have stored since this one last looked.
  virtual void RefreshRecord(int d) = 0;
  // The best score of difficulty d as the game holds it now.
  virtual std::int32_t RecordScore(int d) const = 0;
  // The new holder, kept in memory at once: the hall of fame shows it even before, or
  // without, a successful write.
  virtual void SetRecord(int d, const std::string& name, std::int32_t score) = 0;
  // Stores difficulty d's record, name and score together. Should another copy have stored
  // one at least as high meanwhile, that one stands, RecordScore gives it from now on and
  // the result is false.
  virtual bool WriteRecord(int d) = 0;
};

}  // namespace tessolin::flow
