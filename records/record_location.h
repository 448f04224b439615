#pragma once

#include <string>

namespace tessolin::records {

// Paths here are raw bytes, exactly as the system gives them: a folder named in bytes that
// are not valid in the locale's encoding must still reach the file it names.

// The folder of the running executable, without a trailing '/'.
std::string ProgramFolder();

// Where the record file lives: "score.ini" in the program's folder.
std::string RecordFilePath();

}  // namespace tessolin::records
