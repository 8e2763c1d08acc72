#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "driver/run.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/process.h"

int main(int argc, char* argv[]) {
  tolvane::platform::prepare_process();
  tolvane::platform::buffer_standard_output();
  tolvane::platform::ConsoleStream out(stdout);
  tolvane::platform::ConsoleStream err(stderr, stdout);
  tolvane::platform::Console console{out, err};
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0),
                                           argv + argc);
  // Asked for alone; any other single argument names the configuration.
  if (arguments.size() == 1 && arguments[0] == "--help") {
    out.write(tolvane::driver::kHelpText);
    return tolvane::driver::kSuccess;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    out.write("tolvane " TOLVANE_VERSION "\n");
    return tolvane::driver::kSuccess;
  }
  // Returning from main flushes and closes the console streams.
  try {
    return tolvane::driver::run_conversion(arguments, console,
                                           tolvane::platform::host_file_system());
  } catch (const std::bad_alloc&) {
    // Out of memory even for its message: the new file, if any, is gone.
    std::fputs("Error - out of memory\n", stderr);
    return tolvane::driver::kAreaFileWriteFailed;
  } catch (const std::exception& fault) {
    // Past every step's own catch: the new file, if any, is gone with it.
    std::fputs(tolvane::conversion::internal_fault(fault).c_str(), stderr);
    return tolvane::driver::kAreaFileWriteFailed;
  }
}
