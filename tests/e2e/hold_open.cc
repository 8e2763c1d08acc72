// Windows test helper: opens a file without sharing it, says "held" on
// standard output, and keeps it open until it is killed or a minute has
// passed. With --lock it opens the file shared instead and holds the lock
// a run of tolvane takes on it.
//   hold_open <file>
//   hold_open --lock <file>
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  const bool lock = argc == 3 && std::strcmp(argv[1], "--lock") == 0;
  if (argc != 2 && !lock) return 2;
  const HANDLE file =
      lock ? CreateFileA(argv[2], GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
           : CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  OVERLAPPED at{};
  if (lock && !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                          &at)) {
    return 3;
  }
  std::fputs("held\n", stdout);
  std::fflush(stdout);
  Sleep(60 * 1000);
  CloseHandle(file);
  return 0;
}
