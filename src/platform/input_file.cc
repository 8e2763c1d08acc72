#include "platform/input_file.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/host_path.h"

namespace tolvane::platform {
namespace {

class DiskInputFile : public InputFile {
 public:
  explicit DiskInputFile(const std::string& host_name)
      : stream_(host_name, std::ios::in | std::ios::binary) {}

  bool is_open() const { return stream_.is_open(); }

  std::size_t read(unsigned char* buffer, std::size_t size) override {
    stream_.clear();
    stream_.read(reinterpret_cast<char*>(buffer),
                 static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(stream_.gcount());
  }

  bool seek_to(std::uint64_t offset) override {
    if (!fits_stream_offset(offset)) return false;
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    return !stream_.fail();
  }

  bool seek_forward(std::uint64_t count) override {
    if (!fits_stream_offset(count)) return false;
    stream_.clear();
    // Short skips are read through the buffer: a file of many tiny blocks
    // would otherwise cost a system call each.
    if (count <= kReadThroughLimit) {
      stream_.ignore(static_cast<std::streamsize>(count));
      return !stream_.bad();
    }
    stream_.seekg(static_cast<std::streamoff>(count), std::ios::cur);
    return !stream_.fail();
  }

 private:
  static bool fits_stream_offset(std::uint64_t value) {
    return value <= static_cast<std::uint64_t>(
                        std::numeric_limits<std::streamoff>::max());
  }

  static constexpr std::uint64_t kReadThroughLimit = 64 * 1024;

  std::ifstream stream_;
};

}  // namespace

std::unique_ptr<InputFile> open_input_file(const std::string& path) {
  const std::string host_name = host_path(path);
  std::error_code error;
  // Some hosts open a directory for reading and fail only at the first read.
  if (std::filesystem::is_directory(host_name, error)) return nullptr;
  auto file = std::make_unique<DiskInputFile>(host_name);
  if (!file->is_open()) return nullptr;
  return file;
}

}  // namespace tolvane::platform
