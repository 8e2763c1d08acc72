#pragma once

#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::nightly {

// The steps of a nightly run that a script cannot take the same way on
// every host: what they read and write beside msgarea.ctl (at MAXPATH of
// the configuration given), and the compiler run through the host's
// command processor, whatever its command holds.

// The file beside msgarea.ctl that records the msgarea.ctl last compiled
// (its size and a digest of its bytes), and the converter's log.
inline constexpr char kCompiledRecord[] = "msgarea.cmp";
inline constexpr char kLogFile[] = "tolvane.log";

// Runs the conversion as tolvane does: its messages on the console's
// error stream, its warnings and progress trace into tolvane.log beside
// msgarea.ctl (each line ended), not onto the console. Returns tolvane's
// exit code.
int convert_into_log(platform::FileSystem& files, const std::string& config_name,
                     platform::Console& console);

// Runs a command; its exit status, or -1 where it could not be started.
using CommandRunner = std::function<int(const std::string& command)>;

// Where msgarea.ctl is not the one last compiled (no record, another
// record, a compile that failed), runs command, and records msgarea.ctl as
// compiled where it ends with 0. Says what it does; says nothing where
// there is nothing to do. Returns 0, the command's non-zero status (the
// record left as it was), or 3 where the inputs, the record or the command
// processor fail.
int compile_where_needed(platform::FileSystem& files, const std::string& config_name,
                         const std::string& command, const CommandRunner& run,
                         platform::Console& console);

}  // namespace tolvane::nightly
