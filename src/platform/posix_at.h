#pragma once

// The *at calls of POSIX.1-2008, which name a file within a directory held
// open. OS/2's runtime lacks them: there only names relative to the
// working directory (AT_FDCWD) are taken, and no directory is held
// (hold_place_of falls back to holding by name).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#ifdef __OS2__
#ifndef AT_FDCWD
#define AT_FDCWD (-100)
#define AT_SYMLINK_NOFOLLOW 0x100
#define TOLVANE_NO_AT_CALLS 1

inline bool tolvane_at_cwd(int at) {
  if (at == AT_FDCWD) return true;
  errno = ENOSYS;
  return false;
}
inline int openat(int at, const char* name, int flags, int mode = 0) {
  return tolvane_at_cwd(at) ? ::open(name, flags, mode) : -1;
}
inline int fstatat(int at, const char* name, struct stat* status, int flags) {
  if (!tolvane_at_cwd(at)) return -1;
  return (flags & AT_SYMLINK_NOFOLLOW) ? ::lstat(name, status) : ::stat(name, status);
}
inline int unlinkat(int at, const char* name, int) {
  return tolvane_at_cwd(at) ? ::unlink(name) : -1;
}
inline int renameat(int from_at, const char* from, int to_at, const char* to) {
  return tolvane_at_cwd(from_at) && tolvane_at_cwd(to_at) ? std::rename(from, to) : -1;
}
inline ssize_t readlinkat(int at, const char* name, char* text, size_t size) {
  return tolvane_at_cwd(at) ? ::readlink(name, text, size) : -1;
}
#endif
#endif
