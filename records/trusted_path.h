#pragma once

#include <sys/stat.h>
#include <optional>
#include <string>

namespace tessolin::records {

// Where a path leads, with every link on the way resolved, not only the last: the folder
// holding the file (no links left in it) and the file's name there, which may not exist.
struct Place {
  std::string folder;
  std::string name;
};

// Whether a user other than the player (and the superuser) may change what the folder
// holds: its owner is someone else, anyone may write it, or its group may and has other
// members than the player. A folder with an access list that lets its group-class write
// counts as shared, since the list may name anyone.
bool OthersMayWrite(int folderFd, const struct stat& folder);

// Resolves `path` (absolute) as the system would, except that in a folder another user may
// write, a link that is neither the player's nor the superuser's is not followed: it may
// send the game to any file of the player's. Nothing then, nor when a folder on the way
// is missing. A missing folder followed by ".." is passed over, as nothing lies there
// to lead anywhere else. With `makeFolders`, missing folders are made (mode 0700).
std::optional<Place> Resolve(const std::string& path, bool makeFolders = false);

// Opens a folder Resolve gave, following no link on the way: one put in the place of any of
// its folders since then is refused (-1). Opened for reading where it can be (`listable`),
// else only as a place.
int OpenResolvedFolder(const std::string& folder, bool& listable);

}  // namespace tessolin::records
