#pragma once

#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::adopt {

// A tolvane.cfg for a sysop's own msgarea.ctl on standard output, and a
// summary of what was adopted on standard error.
// Access rules are read with access_file's classes, else with those of the
// access.ctl beside ctl_name, else with Maximus's distributed ones.
// keep, where not empty, is the new file the divisions no setting can write
// are kept in (never one that exists).
int adopt_ctl(platform::FileSystem& files, const std::string& ctl_name,
              const std::string& fastecho_path, const std::optional<std::string>& access_file,
              const std::string& keep, platform::Console& console);

}  // namespace tolvane::adopt
