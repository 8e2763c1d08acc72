#pragma once

#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::preview {

// What a run would change in the msgarea.ctl at MAXPATH; a file that is not
// there yet makes every area new. A MAXPATH where the run could not write
// ends here as the run would. Nothing is written.
int show_changes(platform::FileSystem& files, const std::string& config_name,
                 platform::Console& console);

}  // namespace tolvane::preview
