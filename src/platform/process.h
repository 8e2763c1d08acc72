#pragma once

namespace tolvane::platform {

// Prepares the process for a run. On POSIX hosts a broken console pipe or a
// file-size limit must not kill the program: the failed write is handled
// (console writes are ignored, a failed area file write is an error).
void prepare_process();

}  // namespace tolvane::platform
