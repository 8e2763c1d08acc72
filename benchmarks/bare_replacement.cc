// The benchmark's second baseline: the least a program that replaces a
// file durably must do with the converter's bytes. It reads its inputs,
// writes <size> bytes to <dir>/bare.new, syncs it, renames it over
// <dir>/bare.ctl and syncs the directory.
//
//   bare_replacement <size> <dir> <input>...
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool read_whole(const char* path, std::vector<char>& buffer) {
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return false;
  ssize_t got = 0;
  while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
  }
  ::close(fd);
  return got == 0;
}

bool write_all(int fd, const std::vector<char>& buffer, unsigned long long size) {
  while (size > 0) {
    const std::size_t chunk = size < buffer.size() ? static_cast<std::size_t>(size) : buffer.size();
    const ssize_t wrote = ::write(fd, buffer.data(), chunk);
    if (wrote <= 0) return false;
    size -= static_cast<unsigned long long>(wrote);
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fputs("usage: bare_replacement <size> <dir> <input>...\n", stderr);
    return 2;
  }
  const unsigned long long size = std::strtoull(argv[1], nullptr, 10);
  const std::string dir = argv[2];
  std::vector<char> buffer(64 * 1024, 0);
  for (int i = 3; i < argc; ++i) {
    if (!read_whole(argv[i], buffer)) return 1;
  }
  std::fill(buffer.begin(), buffer.end(), '\0');
  const std::string made = dir + "/bare.new", target = dir + "/bare.ctl";
  const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || !write_all(fd, buffer, size) || ::fsync(fd) != 0 || ::close(fd) != 0) return 1;
  if (::rename(made.c_str(), target.c_str()) != 0) return 1;
  const int directory = ::open(dir.c_str(), O_RDONLY);
  if (directory < 0 || ::fsync(directory) != 0) return 1;
  ::close(directory);
  return 0;
}
