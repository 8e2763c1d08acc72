#pragma once

#include <string>
#include <vector>

#include "check/checks.h"
#include "check/diagnostics.h"
#include "core/included_ctl.h"
#include "maximus/ctl_reader.h"
#include "platform/file_system.h"

namespace tolvane::check {

// An Include line's trouble, at that line of the file that holds it.
struct IncludeTrouble {
  std::size_t include = 0;  // its index among the file's Include lines
  int line = 0;
  const Check* check = nullptr;
  std::string name;    // the file the line names, as written
  std::string detail;  // why, where the check says more
};

// What the Include lines of a file bring in, as Maximus's compiler reads
// it in place: each file read once and checked on its own (its findings at
// its own lines under its own name), the files it includes too. A relative
// name is looked for in directory (that of msgarea.ctl), and noted; a file
// that cannot be opened, or that is being read already (a loop), is
// trouble at the Include line, never a hang. A root run reads only what
// owner_of's owner (msgarea.ctl's) could read.
struct IncludedFiles {
  std::vector<Diagnostic> findings;      // in the included files
  std::vector<IncludeTrouble> troubles;  // of ctl's own Include lines
  std::uint64_t areas = 0;               // that the included files bring in
  // The message of an included file that is there but could not be read:
  // the check ends with it, as with any input whose read fails.
  std::string unreadable;
};
IncludedFiles check_included_files(platform::FileSystem& files, const std::string& ctl_name,
                                   const maximus::CtlFile& ctl, const std::string& directory,
                                   const std::string& owner_of, const CheckHost& host);

}  // namespace tolvane::check
