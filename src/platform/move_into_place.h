#pragma once

#include <string>

#include "platform/file_system.h"

namespace tolvane::platform {

// The names of one replacement: the complete new file, the file it
// replaces, and where the replaced file waits on a host whose rename
// cannot replace a file.
struct ReplacementNames {
  std::string new_file;
  std::string target;
  std::string backup;
};

// Moves the complete new file over the target so that at every moment one
// complete file stands under the target's or the backup's name. True when
// the new file is in place under the target's name; on false the target
// is as it was and the new file still exists. The names are those inside
// directory.
bool move_into_place(HeldDirectory& directory, const ReplacementNames& names);
// The same with names that are whole paths.
bool move_into_place(FileSystem& files, const ReplacementNames& names);

}  // namespace tolvane::platform
