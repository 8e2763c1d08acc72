#pragma once

#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::check {

// The whole text of a msgarea.ctl; false, after the message, when it
// cannot be opened or is no regular file (a pipe would never end, a device
// might not).
bool read_ctl_text(platform::FileSystem& files, const std::string& ctl_name,
                   platform::Console& console, std::string& text);

}  // namespace tolvane::check
