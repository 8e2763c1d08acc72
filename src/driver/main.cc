#include <cstdio>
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
  // Returning from main flushes and closes the console streams.
  return tolvane::driver::run_conversion(arguments, console,
                                         tolvane::platform::host_file_system());
}
