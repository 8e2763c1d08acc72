#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/diagnostics.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::check {

// Every diagnostic and the summary on standard output; the exit that says
// whether there were warnings.
int report(const std::vector<Diagnostic>& diagnostics, platform::Console& console);

// tolvane.cfg (or config_name) and fastecho.cfg read as tolvane reads
// them, every finding by its tolvane.cfg line; nothing is written.
// Access rules are read with access_file's classes, else with those of the
// access.ctl beside msgarea.ctl (MAXPATH's), else with Maximus's
// distributed ones, which a note says.
int check_configuration(platform::FileSystem& files, const std::string& config_name,
                        const std::optional<std::string>& access_file,
                        platform::Console& console);

// An existing msgarea.ctl checked by its own lines.
int check_existing_ctl(platform::FileSystem& files, const std::string& ctl_name,
                       const std::optional<std::string>& access_file,
                       platform::Console& console);

}  // namespace tolvane::check
