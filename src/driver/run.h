#pragma once

#include <string>
#include <vector>

#include "conversion/inputs.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "results/exit_codes.h"

namespace tolvane::driver {

// Exit codes the driver itself gives; the readers add theirs.
enum ExitCode : int {
  kSuccess = exit_codes::kConverted,
  kAreaFileWriteFailed = exit_codes::kAreaFileWriteFailed,
  kAreaFileCreateFailed = exit_codes::kAreaFileCreateFailed,
  kUsage = exit_codes::kUsage,
};

// How the command line is written, for a usage error and for --help.
inline constexpr char kUsageText[] = "Usage:\ntolvane [<configfile>]\n";
// What --help prints: the usage and the two options.
inline constexpr char kHelpText[] = "Usage:\ntolvane [<configfile>]\ntolvane --help | --version\n";

// One conversion: arguments are the command-line arguments behind the
// program name. Returns the process exit code.
int run_conversion(const std::vector<std::string>& arguments,
                   platform::Console& console, platform::FileSystem& files);

}  // namespace tolvane::driver
