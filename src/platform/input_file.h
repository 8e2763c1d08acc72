#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tolvane::platform {

// A file opened for reading in binary mode: no byte is translated.
class InputFile {
 public:
  virtual ~InputFile() = default;

  // Reads up to size bytes; fewer only at end of file or on a read error.
  virtual std::size_t read(unsigned char* buffer, std::size_t size) = 0;
  virtual bool seek_to(std::uint64_t offset) = 0;
  virtual bool seek_forward(std::uint64_t count) = 0;
};

// A file made of bytes held in memory: a configuration composed by a tool.
std::unique_ptr<InputFile> memory_input_file(std::string bytes);

// Opens path, named as the configuration names it, for binary reading;
// nullptr when it cannot be opened or is a directory. Closed on destruction.
std::unique_ptr<InputFile> open_input_file(const std::string& path);

}  // namespace tolvane::platform
