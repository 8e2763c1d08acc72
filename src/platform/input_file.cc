#include "platform/input_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/host_path.h"

namespace tolvane::platform {
namespace {

// 64-bit file positions on every host.
bool seek_file(std::FILE* file, std::uint64_t offset, int whence) {
#if defined(_WIN32)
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

  std::size_t read(unsigned char* buffer, std::size_t size) override {
    if (position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::size_t>(size, bytes_.size() - static_cast<std::size_t>(position_));
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }
  bool seek_to(std::uint64_t offset) override {
    position_ = offset;
    return true;
  }
  bool seek_forward(std::uint64_t count) override {
    position_ += count;
    return true;
  }

 private:
  std::string bytes_;
  std::uint64_t position_ = 0;
};

class DiskInputFile : public InputFile {
 public:
  explicit DiskInputFile(std::FILE* file) : file_(file) {}
  ~DiskInputFile() override { std::fclose(file_); }
  DiskInputFile(const DiskInputFile&) = delete;
  DiskInputFile& operator=(const DiskInputFile&) = delete;

  std::size_t read(unsigned char* buffer, std::size_t size) override {
    std::clearerr(file_);
    return std::fread(buffer, 1, size, file_);
  }

  bool seek_to(std::uint64_t offset) override {
    return seek_file(file_, offset, SEEK_SET);
  }

  bool seek_forward(std::uint64_t count) override {
    // Short skips are read through the buffer: a file of many tiny blocks
    // would otherwise cost a system call each.
    if (count <= kReadThroughLimit) {
      unsigned char skipped[512];
      while (count > 0) {
        const std::size_t step = count < sizeof skipped ? static_cast<std::size_t>(count)
                                                        : sizeof skipped;
        const std::size_t got = std::fread(skipped, 1, step, file_);
        count -= got;
        if (got < step) return !std::ferror(file_);
      }
      return true;
    }
    return seek_file(file_, count, SEEK_CUR);
  }

 private:
  static constexpr std::uint64_t kReadThroughLimit = 64 * 1024;

  std::FILE* file_;
};

bool is_directory(const std::string& host_name) {
  struct stat status {};
  return stat(host_name.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == S_IFDIR;
}

}  // namespace

std::unique_ptr<InputFile> memory_input_file(std::string bytes) {
  return std::make_unique<MemoryInputFile>(std::move(bytes));
}

std::unique_ptr<InputFile> open_input_file(const std::string& path) {
  const std::string host_name = host_path(path);
  // Some hosts open a directory for reading and fail only at the first read.
  if (is_directory(host_name)) return nullptr;
  std::FILE* file = std::fopen(host_name.c_str(), "rb");
  if (file == nullptr) return nullptr;
  return std::make_unique<DiskInputFile>(file);
}

}  // namespace tolvane::platform
