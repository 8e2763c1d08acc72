#pragma once

#include <string>
#include <vector>

#include "check/diagnostics.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::check {

// How tolvane-check ends, in every mode.
enum CheckExit : int {
  kClean = 0,         // no warnings (notes alone do not count)
  kWarnings = 1,
  kUsageError = 2,
  kInputsUnreadable = 3,  // after the converter's own message
};

// Every diagnostic and the summary on standard output; the exit that says
// whether there were warnings.
int report(const std::vector<Diagnostic>& diagnostics, platform::Console& console);

// tolvane.cfg (or config_name) and fastecho.cfg read as tolvane reads
// them, every finding by its tolvane.cfg line; nothing is written.
int check_configuration(platform::FileSystem& files, const std::string& config_name,
                        platform::Console& console);

// An existing msgarea.ctl checked by its own lines.
int check_existing_ctl(platform::FileSystem& files, const std::string& ctl_name,
                       platform::Console& console);

}  // namespace tolvane::check
