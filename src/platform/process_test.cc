#include "platform/process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tolvane::platform {
namespace {

// The compiler runs with the signals a shell gives it, though the program
// that starts it ignores SIGPIPE and SIGXFSZ for its own writes.
TEST(RunCommand, GivesTheCommandTheSignalsAShellWould) {
#if defined(_WIN32)
  GTEST_SKIP() << "no signals to inherit";
#else
  if (!std::filesystem::exists("/proc/self/status")) GTEST_SKIP() << "no /proc to ask";
  prepare_process();
  // SigIgn's bits 12 and 24: signals 13 (SIGPIPE) and 25 (SIGXFSZ).
  const int status = run_command(
      "test $(( 0x$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status) & 0x1001000 )) -eq 0");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run_command("exit 7"), 7);
#endif
}

}  // namespace
}  // namespace tolvane::platform
