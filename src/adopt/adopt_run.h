#pragma once

#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::adopt {

// A tolvane.cfg for a sysop's own msgarea.ctl on standard output, and a
// summary of what was adopted on standard error.
int adopt_ctl(platform::FileSystem& files, const std::string& ctl_name,
              const std::string& fastecho_path, platform::Console& console);

}  // namespace tolvane::adopt
