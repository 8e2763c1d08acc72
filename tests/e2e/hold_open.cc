// Windows test helper: opens a file without sharing it, says "held" on
// standard output, and keeps it open until it is killed or a minute has
// passed.
//   hold_open <file>
#include <windows.h>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  const HANDLE file = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::fputs("held\n", stdout);
  std::fflush(stdout);
  Sleep(60 * 1000);
  CloseHandle(file);
  return 0;
}
