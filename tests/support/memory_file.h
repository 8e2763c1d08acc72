#pragma once

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/input_file.h"
#include "platform/text_sink.h"

namespace tolvane::testing {

// An input file held in memory. It can be told to fail its seeks after a
// number of successful ones, or to change its contents when it is sought
// back to its start, as a file rewritten under the reader would.
class MemoryInputFile : public platform::InputFile {
 public:
  explicit MemoryInputFile(std::string bytes) : bytes_(std::move(bytes)) {}

  std::size_t successful_seeks_left = std::numeric_limits<std::size_t>::max();
  std::optional<std::string> bytes_after_rewind;
  // A read that would go past this many bytes fails, as a disk error would.
  std::size_t readable_bytes = std::numeric_limits<std::size_t>::max();

  bool seek_to(std::uint64_t offset) override {
    if (!take_seek()) return false;
    if (offset == 0 && bytes_after_rewind) bytes_ = *bytes_after_rewind;
    position_ = offset;
    return true;
  }

  bool seek_forward(std::uint64_t count) override {
    if (!take_seek()) return false;
    position_ += count;
    return true;
  }

 protected:
  std::optional<std::size_t> read_some(unsigned char* buffer, std::size_t size) override {
    if (position_ >= bytes_.size()) return 0;
    // Below the string's size here, so the position fits a size_t.
    const auto at = static_cast<std::size_t>(position_);
    const std::size_t count = std::min(size, bytes_.size() - at);
    if (position_ + count > readable_bytes) return std::nullopt;
    std::memcpy(buffer, bytes_.data() + at, count);
    position_ += count;
    return count;
  }

 private:
  bool take_seek() {
    if (successful_seeks_left == 0) return false;
    --successful_seeks_left;
    return true;
  }

  std::string bytes_;
  std::uint64_t position_ = 0;
};

using platform::StringSink;

}  // namespace tolvane::testing
