#pragma once
// System call filters for a test's child process, so that it meets a system that refuses
// what the game asks of it. A filter stays for the rest of the process's life.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tessolin::records {

#if defined(__x86_64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kAuditArch = 0;
#endif

// Runs `rules` on the number of each call (loaded), allowing whatever they let through.
inline bool InstallCallFilter(const std::vector<sock_filter>& rules) {
  std::vector<sock_filter> code = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  code.insert(code.end(), rules.begin(), rules.end());
  code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
  return kAuditArch != 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// From now on, every call of each of `syscalls` in this process fails with `error`.
inline bool RefuseCalls(std::initializer_list<long> syscalls, int error) {
  std::vector<sock_filter> rules;
  for (long syscall : syscalls) {
    rules.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(syscall), 0, 1));
    rules.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)));
  }
  return InstallCallFilter(rules);
}

// From now on, this process meets a filesystem without unnamed files: opening one fails
// as it does there, and every other open goes through.
inline bool RefuseUnnamedFiles() {
  // The flags are the third argument, and their low word holds the flag; O_TMPFILE
  // includes O_DIRECTORY, which a folder's open has too.
  constexpr std::uint32_t kUnnamed = O_TMPFILE & ~O_DIRECTORY;
  constexpr std::uint32_t kFlagsWord = offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t);
  return InstallCallFilter({
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(SYS_openat), 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlagsWord),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamed, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(EOPNOTSUPP)),
  });
}

}  // namespace tessolin::records
