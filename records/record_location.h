#pragma once

#include <optional>
#include <string>

namespace tessolin::records {

// Paths here are raw bytes, exactly as the system gives them: a folder named in bytes that
// are not valid in the locale's encoding must still reach the file it names.

// The folder of the running executable, without a trailing '/'.
std::string ProgramFolder();

// Where the record file lives: "score.ini" in the program's folder, except for the installed
// copy (the executable in the binary folder the build was configured to install to), whose
// folder players cannot write: that one keeps it in the player's data folder. Nothing when
// the installed copy finds no data folder (DataHome): then no record can be kept.
std::optional<std::string> RecordFilePath();

// The same rule on given folders. `installedBinFolder` and `programFolder` are compared
// after resolving links; `dataHome` is the player's data folder, if any.
std::optional<std::string> RecordFilePathFor(const std::string& programFolder,
                                             const std::string& installedBinFolder,
                                             const std::optional<std::string>& dataHome);

// The player's data folder from the values of XDG_DATA_HOME and HOME (null when unset):
// XDG_DATA_HOME when it is an absolute path, else HOME's ".local/share" when HOME is one.
// A relative one would move with the working folder, so it counts as unset.
std::optional<std::string> DataHomeFor(const char* xdgDataHome, const char* home);

// How a refused write names the record file when it has no place.
inline constexpr char kNoRecordPlace[] = "$HOME/.local/share/tessolin/score.ini";

// Makes the record file's folder and any missing parents (mode 0700, as the data folder's
// are made). Makes nothing that exists; a failure shows as the write's own refusal.
void MakeRecordFolder(const std::string& recordPath);

}  // namespace tessolin::records
