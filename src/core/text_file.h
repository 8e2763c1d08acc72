#pragma once

#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::core {

// The whole text of a file tolvane-check reads (msgarea.ctl, access.ctl);
// false, after the message, when it cannot be opened, is no regular file (a
// pipe would never end, a device might not) or a read of it fails.
bool read_text_file(platform::FileSystem& files, const std::string& name,
                    platform::Console& console, std::string& text);

}  // namespace tolvane::core
