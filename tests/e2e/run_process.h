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

struct ProcessOptions {
  std::string stdin_text;
  std::optional<std::uint64_t> file_size_limit;  // bytes per written file
  bool broken_stdout = false;  // a pipe whose reader has gone
};

// Runs program with arguments in directory.
ProcessResult run_process(const std::string& program,
                          const std::vector<std::string>& arguments,
                          const std::string& directory,
                          const ProcessOptions& options);

}  // namespace tolvane::testing
