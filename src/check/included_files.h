#pragma once

#include <string>
#include <vector>

#include "check/checks.h"
#include "check/diagnostics.h"
#include "maximus/ctl_reader.h"
#include "platform/file_system.h"

namespace tolvane::check {

// An Include line's trouble, at that line of the file that holds it.
struct IncludeTrouble {
  std::size_t include = 0;  // its index among the file's Include lines
  int line = 0;
  const Check* check = nullptr;
  std::string name;  // the file the line names, as written
};

// What the Include lines of a file bring in, as Maximus's compiler reads
// it in place: each file read and checked on its own (its findings at its
// own lines under its own name), files it includes too. A relative name is
// looked for in directory (that of msgarea.ctl), and noted; a file that
// cannot be opened, or that is being read already (a loop), is trouble at
// the Include line, never a hang.
struct IncludedFiles {
  std::vector<Diagnostic> findings;      // in the included files
  std::vector<IncludeTrouble> troubles;  // of ctl's own Include lines
  std::size_t areas = 0;                 // that the included files hold
};
IncludedFiles check_included_files(platform::FileSystem& files, const std::string& ctl_name,
                                   const maximus::CtlFile& ctl, const std::string& directory,
                                   const CheckHost& host);

// Where an Include name is looked for: itself where absolute, else in
// directory.
std::string include_path(const std::string& name, const std::string& directory);

// The whole text of an included file; false, without a message (the
// finding names the file), where it cannot be read.
bool read_included_file(platform::FileSystem& files, const std::string& path, std::string& text);

}  // namespace tolvane::check
