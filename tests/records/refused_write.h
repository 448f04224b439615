#pragma once

#include <gtest/gtest.h>

#include <string>

#include "records/records.h"

namespace tessolin::records {

// The write of difficulty d is refused, and the report names path.
inline void ExpectWriteRefused(RecordTable& table, int d, const std::string& path) {
  try {
    WriteRecord(table, d);
    ADD_FAILURE() << "no error";
  } catch (const RecordWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
  }
}

}  // namespace tessolin::records
