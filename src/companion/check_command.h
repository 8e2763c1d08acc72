#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::companion {

// One tolvane-check command: arguments are those behind the program name.
// Reads through files; returns the exit status.
int run_check_command(const std::vector<std::string>& arguments, platform::Console& console,
                      platform::FileSystem& files);

}  // namespace tolvane::companion
