#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace tolvane::testing {

struct ProcessResult {
  int exit_code;  // 128 + signal number when a signal ended it
  std::string out;
  std::string err;
};

struct ProcessOptions {
  std::string stdin_text;
  std::optional<std::uint64_t> file_size_limit;  // bytes per written file
  bool broken_stdout = false;  // a pipe whose reader has gone
  bool full_stdout = false;    // a device that takes no byte (/dev/full)
  std::string capture_name = "";  // tells apart runs in one directory
  bool without_launcher = false;  // a program of this host, even under Wine
};

// A program started in its directory, its streams captured beside it.
struct RunningProcess {
  int pid;
  std::string out_path;
  std::string err_path;
};

// Starts program with arguments in directory; with TOLVANE_E2E_LAUNCHER set
// in the environment (say, to wine64), through that command, unless the
// options say it is this host's own.
RunningProcess start_process(const std::string& program,
                             const std::vector<std::string>& arguments,
                             const std::string& directory,
                             const ProcessOptions& options);

ProcessResult wait_for(const RunningProcess& process);

// Runs program with arguments in directory and waits for its end.
ProcessResult run_process(const std::string& program,
                          const std::vector<std::string>& arguments,
                          const std::string& directory,
                          const ProcessOptions& options);

}  // namespace tolvane::testing
