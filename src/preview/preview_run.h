#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::preview {

struct ChangesRequest {
  std::string config_name = "tolvane.cfg";
  std::optional<std::string> access_file;
  // A token --changes printed: where the widenings and warnings the run
  // brings are exactly those it stands for, they are let through (exit 1).
  std::string accept;
  bool quiet = false;  // nothing at all where nothing would change
};

// What a run would change in the msgarea.ctl at MAXPATH; a file that is not
// there yet makes every area new. A MAXPATH where the run could not write
// ends here as the run would. Where it widens access, as Maximus decides it
// with access_file's classes (or those of the access.ctl at MAXPATH), and
// where it brings a warning of the plain check, that is said at its line.
// Nothing is written.
int show_changes(platform::FileSystem& files, const ChangesRequest& request,
                 platform::Console& console);

// The token that stands for a run's widenings and warnings: a digest of
// their texts, which lines moving elsewhere in the file do not change.
std::string token_of(const std::vector<std::string>& texts);

}  // namespace tolvane::preview
