#pragma once

#include <string>

namespace tessolin::records {

// Paths here are raw bytes, exactly as the system gives them: a folder named in bytes that
// are not valid in the locale's encoding must still reach the file it names.

// The folder of the running executable, without a trailing '/'.
std::string ProgramFolder();

// Where the record file lives: "score.ini" in the program's folder, except for the installed
// copy (the executable in the binary folder the build was configured to install to), whose
// folder players cannot write: that one keeps it in the player's data folder.
std::string RecordFilePath();

// The same rule on given folders. `installedBinFolder` and `programFolder` are compared
// after resolving links; `dataHome` is the player's data folder ($XDG_DATA_HOME).
std::string RecordFilePathFor(const std::string& programFolder, const std::string& installedBinFolder,
                              const std::string& dataHome);

// Makes the record file's folder and any missing parents (mode 0700, as the data folder's
// are made). Makes nothing that exists; a failure shows as the write's own refusal.
void MakeRecordFolder(const std::string& recordPath);

}  // namespace tessolin::records
