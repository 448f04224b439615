#include "records/trusted_path.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>

#include <deque>
#include <string_view>
#include <vector>

namespace tessolin::records {

namespace {

constexpr int kMaxLinks = 40;  // as the system itself follows at most

// A group that is the player's own, as a system that gives each user a group makes it:
// named as the player, the player's main group, with no other member.
bool PlayersOwnGroup(gid_t gid) {
  const uid_t me = geteuid();
  std::vector<char> buffer(16384);
  passwd user{};
  passwd* foundUser = nullptr;
  if (getpwuid_r(me, &user, buffer.data(), buffer.size(), &foundUser) != 0 || !foundUser) return false;
  const std::string name = user.pw_name;
  if (user.pw_gid != gid) return false;
  std::vector<char> groupBuffer(65536);
  group entry{};
  group* foundGroup = nullptr;
  if (getgrgid_r(gid, &entry, groupBuffer.data(), groupBuffer.size(), &foundGroup) != 0 || !foundGroup)
    return false;
  if (name != entry.gr_name) return false;
  for (char** member = entry.gr_mem; member && *member; ++member) {
    if (name != *member) return false;
  }
  return true;
}

bool HasAccessList(int folderFd) { return fgetxattr(folderFd, "system.posix_acl_access", nullptr, 0) >= 0; }

void Split(std::string_view path, std::deque<std::string>& into, bool front) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (front) into.insert(into.begin(), parts.begin(), parts.end());
  else into.insert(into.end(), parts.begin(), parts.end());
}

std::string Parent(const std::string& folder) {
  const std::size_t slash = folder.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
  std::string path = folder;
  if (path != "/") path += '/';
  path += name;
  return path;
}

// Whether a link found in `folder` may be followed.
bool MayFollow(const std::string& folder, const struct stat& link) {
  if (link.st_uid == geteuid() || link.st_uid == 0) return true;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int pathFd = fd >= 0 ? fd : open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  const bool known = pathFd >= 0 && fstat(pathFd, &st) == 0;
  const bool shared = !known || OthersMayWrite(fd, st);
  if (pathFd >= 0) close(pathFd);
  return !shared;
}

}  // namespace

bool OthersMayWrite(int folderFd, const struct stat& folder) {
  const uid_t me = geteuid();
  if (folder.st_uid != me && folder.st_uid != 0) return true;
  if (folder.st_mode & S_IWOTH) return true;
  if (!(folder.st_mode & S_IWGRP)) return false;
  // An access list keeps its names to itself unless read; it can only be read from a
  // folder open for reading, and one that cannot be counts as shared.
  if (folderFd < 0 || HasAccessList(folderFd)) return true;
  return !PlayersOwnGroup(folder.st_gid);
}

std::optional<Place> Resolve(const std::string& path, bool makeFolders) {
  std::deque<std::string> left;
  Split(path, left, false);
  std::string real = "/";
  int links = 0;
  while (!left.empty()) {
    std::string part = std::move(left.front());
    left.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      real = Parent(real);
      continue;
    }
    const std::string next = Join(real, part);
    struct stat st {};
    if (lstat(next.c_str(), &st) != 0) {
      if (errno != ENOENT) return std::nullopt;
      if (left.empty()) return Place{real, part};
      if (left.front() == "..") {
        left.pop_front();
        continue;
      }
      if (!makeFolders || (mkdir(next.c_str(), 0700) != 0 && errno != EEXIST)) return std::nullopt;
      if (lstat(next.c_str(), &st) != 0) return std::nullopt;
    }
    if (S_ISLNK(st.st_mode)) {
      if (++links > kMaxLinks || !MayFollow(real, st)) return std::nullopt;
      std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
      const ssize_t n = readlink(next.c_str(), target.data(), target.size());
      if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;  // changed
      target.resize(static_cast<std::size_t>(n));
      if (target.front() == '/') real.assign(1, '/');
      Split(target, left, true);
      continue;
    }
    if (left.empty()) return Place{real, part};
    if (!S_ISDIR(st.st_mode)) return std::nullopt;
    real = next;
  }
  return std::nullopt;  // the path names a folder, or the root
}

int OpenResolvedFolder(const std::string& folder, bool& listable) {
  std::deque<std::string> parts;
  Split(folder, parts, false);
  int fd = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (std::size_t i = 0; fd >= 0 && i + 1 < parts.size(); ++i) {
    const int next = openat(fd, parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(fd);
    fd = next;
  }
  if (fd < 0) return -1;
  const char* last = parts.empty() ? "." : parts.back().c_str();
  listable = true;
  int opened = openat(fd, last, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // A folder that cannot be listed can still take the file.
  if (opened < 0 && errno != ELOOP && errno != ENOTDIR) {
    listable = false;
    opened = openat(fd, last, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  close(fd);
  return opened;
}

}  // namespace tessolin::records
