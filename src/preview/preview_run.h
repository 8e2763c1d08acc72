#pragma once

#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::preview {

// --changes' exit where the run widens access: before the mere change (1),
// after the run that would fail (3).
inline constexpr int kWidensAccess = 4;

// What a run would change in the msgarea.ctl at MAXPATH; a file that is not
// there yet makes every area new. A MAXPATH where the run could not write
// ends here as the run would. Where it widens access, as Maximus decides it
// with access_file's classes (or those of the access.ctl at MAXPATH), that
// is said at its line. Nothing is written.
int show_changes(platform::FileSystem& files, const std::string& config_name,
                 const std::optional<std::string>& access_file, platform::Console& console);

}  // namespace tolvane::preview
