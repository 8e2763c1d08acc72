#pragma once

#include <string>
#include <vector>

#include "conversion/inputs.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::driver {

// Exit codes the driver itself gives; the readers add theirs.
enum ExitCode : int {
  kSuccess = 0,
  kConfigOpenFailed = conversion::kConfigOpenFailed,
  kConfigReadFailed = conversion::kConfigReadFailed,
  kConfigRewindFailed = conversion::kConfigRewindFailed,
  kAreaFileWriteFailed = 11,
  kAreaFileCreateFailed = 12,
  kGroupErrorBase = 20,
  kUsage = 33,
};

// How the command line is written, for a usage error and for --help.
inline constexpr char kUsageText[] = "Usage:\ntolvane [<configfile>]\n";

// One conversion: arguments are the command-line arguments behind the
// program name. Returns the process exit code.
int run_conversion(const std::vector<std::string>& arguments,
                   platform::Console& console, platform::FileSystem& files);

}  // namespace tolvane::driver
