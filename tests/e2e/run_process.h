#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::testing {

struct ProcessResult {
  int exit_code;  // 128 + signal number when a signal ended it
  std::string out;
  std::string err;
};

// The whole content of a file, or nothing when it cannot be read.
std::string read_whole_file(const std::string& path);

// Runs program with arguments in directory, feeding stdin_text on its
// standard input, optionally under a limit on the size of files it writes.
ProcessResult run_process(const std::string& program,
                          const std::vector<std::string>& arguments,
                          const std::string& directory,
                          const std::string& stdin_text,
                          std::optional<std::uint64_t> file_size_limit);

}  // namespace tolvane::testing
