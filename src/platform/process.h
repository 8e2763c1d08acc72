#pragma once

#include <string>

namespace tolvane::platform {

// Prepares the process for a run. On POSIX hosts a broken console pipe or a
// file-size limit must not kill the program: the failed write is handled
// (console writes are ignored, a failed area file write is an error).
void prepare_process();

// Runs command through the host's command processor, as a sysop would type
// it: sh on POSIX hosts, cmd on Windows (a .cmd or .bat program too, and
// control comes back). What was written to the console goes first. Its
// exit status; -1 where no command processor could be started.
int run_command(const std::string& command);

}  // namespace tolvane::platform
