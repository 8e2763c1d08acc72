/*
 * Sets the broken-pipe and file-size signals, where defined, to be ignored process-wide.
 */
#include "platform/process.h"

#include <csignal>

namespace tolvane::platform {

void prepare_process() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace tolvane::platform
