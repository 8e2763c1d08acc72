#include "platform/process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace tolvane::platform {

void prepare_process() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

int run_command(const std::string& command) {
  std::fflush(nullptr);
#if defined(_WIN32)
  // cmd /c takes off the first and last quote where the line holds more
  // than two: a command that begins with a quoted program keeps its quotes.
  return std::system(("\"" + command + "\"").c_str());
#else
  // The command gets the signals as a shell would give them: ignored ones
  // stay ignored across exec, and a pipeline in it needs SIGPIPE.
#ifdef SIGPIPE
  const auto pipe_was = std::signal(SIGPIPE, SIG_DFL);
#endif
#ifdef SIGXFSZ
  const auto size_was = std::signal(SIGXFSZ, SIG_DFL);
#endif
  const int status = std::system(command.c_str());
#ifdef SIGPIPE
  std::signal(SIGPIPE, pipe_was);
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, size_was);
#endif
  if (status == -1) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
#endif
}

}  // namespace tolvane::platform
