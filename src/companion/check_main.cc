// tolvane-check: what Maximus's compiler will do with the msgarea.ctl that
// tolvane writes, before it does it.
#include <cstdio>
#include <string>
#include <vector>

#include "companion/check_command.h"
#include "results/exit_codes.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/process.h"

int main(int argc, char* argv[]) {
  using namespace tolvane;
  platform::prepare_process();
  platform::buffer_standard_output();
  platform::ConsoleStream out(stdout);
  platform::ConsoleStream err(stderr, stdout);
  platform::Console console{out, err};
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = companion::run_check_command(arguments, console,
                                                  platform::host_file_system());
  // A report that did not reach its reader (a full disk, a closed pipe) is
  // no report: a script must not take it for one.
  if (!out.flush_and_check()) {
    err.write("tolvane-check: error writing standard output\n");
    return exit_codes::kInputsUnreadable;
  }
  return status;
}
