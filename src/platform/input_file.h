#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tolvane::platform {

// A file opened for reading in binary mode: no byte is translated.
class InputFile {
 public:
  virtual ~InputFile() = default;

  // Reads up to size bytes, as many as the file still holds: fewer only at
  // its end or where a read failed, which failed() then tells.
  std::size_t read(unsigned char* buffer, std::size_t size);
  // A read of this file failed: what it holds past the bytes delivered is
  // unknown, and no end of file was seen. It stays so.
  bool failed() const { return failed_; }

  virtual bool seek_to(std::uint64_t offset) = 0;
  // False where the seek failed or the file ended first; failed() tells a
  // read that failed on the way.
  virtual bool seek_forward(std::uint64_t count) = 0;

 protected:
  // One read of at most size bytes: 0 at the end of the file, nothing where
  // it failed; it may give fewer before the end.
  virtual std::optional<std::size_t> read_some(unsigned char* buffer, std::size_t size) = 0;
  // A skip forward by reading what is skipped: false where the file ended
  // first or a read failed.
  bool read_past(std::uint64_t count);

 private:
  bool failed_ = false;
};

// A file made of bytes held in memory: a configuration composed by a tool.
std::unique_ptr<InputFile> memory_input_file(std::string bytes);

// Opens path, named as the configuration names it, for binary reading;
// nullptr when it cannot be opened or is no regular file: a pipe, a device
// or a directory is never read (it may never end, or block).
std::unique_ptr<InputFile> open_input_file(const std::string& path);

#ifndef _WIN32
// The same for a descriptor opened without waiting (O_NONBLOCK), which it
// takes over: nullptr, the descriptor closed, where it is no regular file.
std::unique_ptr<InputFile> input_file_of_descriptor(int fd);
#endif

}  // namespace tolvane::platform
