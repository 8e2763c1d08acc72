/*
 * Reads bytes from a disk file or from a string in memory through one interface. Callers use read,
 * which repeats the read_some of the source until the request is filled, the data ends or a read
 * fails; read_past skips by way of read, so a failure there is remembered too. Disk files are
 * opened first and examined through the descriptor, so the file checked is the file read. The
 * descriptor passes to a stream and the stream to a DiskInputFile, and each step that fails closes
 * what it was given.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/host_path.h"

#ifndef O_CLOEXEC
// Zero adds no bit, so the open call can name the flag on hosts that lack it.
#define O_CLOEXEC 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif

namespace tolvane::platform {

std::size_t InputFile::read(unsigned char* buffer, std::size_t size) {
  std::size_t filled = 0;
  // failed_ is tested before the first read_some as well, so a file that has failed once delivers
  // 0 bytes from then on.
  while (filled < size && !failed_) {
    const std::optional<std::size_t> got = read_some(buffer + filled, size - filled);
    if (!got) {
      failed_ = true;
    } else if (*got == 0) {
      break;
    } else {
      filled += *got;
    }
  }
  return filled;
}

bool InputFile::read_past(std::uint64_t count) {
  unsigned char skipped[512];
  while (count > 0) {
    // The comparison is made in 64 bits, so the cast loses nothing where size_t is narrower. A
    // count of 1300 is read in steps of 512, 512 and 276.
    const std::size_t step =
        count < sizeof skipped ? static_cast<std::size_t>(count) : sizeof skipped;
    const std::size_t got = read(skipped, step);
    count -= got;
    if (got < step) return false;
  }
  return true;
}

namespace {

// 64-bit file positions on every host.
bool seek_file(std::FILE* file, std::uint64_t offset, int whence) {
#if defined(_WIN32)
  // A larger offset would turn negative in the cast and, with SEEK_CUR, move backwards.
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return false;
  return _fseeki64(file, static_cast<long long>(offset), whence) == 0;
#else
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return fseeko(file, static_cast<off_t>(offset), whence) == 0;
#endif
}

class MemoryInputFile : public InputFile {
 public:
  explicit MemoryInputFile(std::string bytes) : bytes_(std::move(bytes)) {}

  bool seek_to(std::uint64_t offset) override {
    // A position past the end is accepted; the next read_some then reports the end of the data.
    position_ = offset;
    return true;
  }
  bool seek_forward(std::uint64_t count) override {
    position_ += count;
    return true;
  }

 protected:
  std::optional<std::size_t> read_some(unsigned char* buffer, std::size_t size) override {
    // With this test first, the subtraction below cannot wrap and the position fits a size_t.
    if (position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::size_t>(size, bytes_.size() - static_cast<std::size_t>(position_));
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::uint64_t position_ = 0;
};

class DiskInputFile : public InputFile {
 public:
  // Takes over file, which must not be null: the destructor passes it to fclose untested.
  explicit DiskInputFile(std::FILE* file) : file_(file) {}
  ~DiskInputFile() override { std::fclose(file_); }
  // A copy would close the same stream a second time.
  DiskInputFile(const DiskInputFile&) = delete;
  DiskInputFile& operator=(const DiskInputFile&) = delete;

  bool seek_to(std::uint64_t offset) override {
    return seek_file(file_, offset, SEEK_SET);
  }

  bool seek_forward(std::uint64_t count) override {
    // Short skips are read through the buffer: a file of many tiny blocks
    // would otherwise cost a system call each.
    if (count <= kReadThroughLimit) return read_past(count);
    return seek_file(file_, count, SEEK_CUR);
  }

 protected:
  std::optional<std::size_t> read_some(unsigned char* buffer, std::size_t size) override {
    const std::size_t got = std::fread(buffer, 1, size, file_);
    // fread gives a short count both at the end and on an error, and only ferror tells them apart.
    if (got < size && std::ferror(file_)) return std::nullopt;
    return got;
  }

 private:
  // A skip of exactly 64 KiB is still read, in 128 steps of 512 bytes.
  static constexpr std::uint64_t kReadThroughLimit = 64 * 1024;

  std::FILE* file_;
};

#ifndef _WIN32
// A descriptor opened without waiting, as a stream that waits again, where
// it is a regular file; else closed.
std::FILE* regular_stream(int fd) {
  struct stat status {};
  const int flags = ::fcntl(fd, F_GETFL);
  // The order matters: flags is known to be valid before it is written back without O_NONBLOCK,
  // its other bits kept.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  // fdopen takes over the descriptor only when it succeeds.
  if (file == nullptr) ::close(fd);
  return file;
}
#endif

// Opened without waiting (a pipe without writer would block the open) and
// kept only where it is a regular file.
std::FILE* open_regular_file(const std::string& host_name) {
#if defined(_WIN32)
  // _O_BINARY keeps the runtime from turning CR LF into LF and from ending the file at a Ctrl-Z.
  const int fd = ::_open(host_name.c_str(), _O_RDONLY | _O_BINARY);
  if (fd < 0) return nullptr;
  struct _stat64 status {};
  if (::_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
    ::_close(fd);
    return nullptr;
  }
  std::FILE* file = ::_fdopen(fd, "rb");
  if (file == nullptr) ::_close(fd);
  return file;
#else
  const int fd = ::open(host_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return regular_stream(fd);
#endif
}

}  // namespace

std::unique_ptr<InputFile> memory_input_file(std::string bytes) {
  return std::make_unique<MemoryInputFile>(std::move(bytes));
}

std::unique_ptr<InputFile> open_input_file(const std::string& path) {
  std::FILE* file = open_regular_file(host_path(path));
  if (file == nullptr) return nullptr;
  return std::make_unique<DiskInputFile>(file);
}

#ifndef _WIN32
std::unique_ptr<InputFile> input_file_of_descriptor(int fd) {
  std::FILE* file = regular_stream(fd);
  if (file == nullptr) return nullptr;
  return std::make_unique<DiskInputFile>(file);
}
#endif

}  // namespace tolvane::platform
