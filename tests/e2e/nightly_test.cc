// The nightly scripts shipped with the example, run as a scheduler runs
// them: in the directory of tolvane.cfg, the programs on the PATH, the
// compiler a command that leaves a mark. The POSIX script on this host;
// the .cmd under Wine's cmd where the suite runs the Windows build.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "e2e_host.h"
#include "run_process.h"
#include "support/fastecho_fixture.h"
#include "support/scratch_directory.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

const char kFastEcho[] =
    "akas\n"
    "  aka 2:240/100\n"
    "groups\n"
    "  group A \"Local\"\n"
    "area LOCAL.CHAT  group=A base=squish kind=local path=/m/chat  desc=\"Chat\"\n"
    "area LOCAL.SYSOP group=A base=squish kind=local path=/m/sysop desc=\"Sysop only\"\n";

class Nightly : public ::testing::Test {
 protected:
  void SetUp() override {
    write_whole_file(dir_ / "fastecho.txt", kFastEcho);
    write_whole_file(dir_ / "fastecho.cfg",
                     fastecho_cfg_described_in((dir_ / "fastecho.txt").string()));
    fs::remove(dir_ / "fastecho.txt");
    fs::create_directories(dir_ / "max");
    write_whole_file(dir_ / "tolvane.cfg", "MAXPATH max\nfegroup A\n acs Normal\nend fegroup\n");
    // What a run writes, as the file in place.
    ASSERT_EQ(run_process(e2e_binary(), {}, dir_.string(), {}).exit_code, 0);
    written_ = read_whole_file(dir_ / "max" / "msgarea.ctl");
  }

  // Runs the host's script; true where it ends with status.
  ProcessResult nightly() {
    const bool windows = e2e_host_is_windows();
    const fs::path scripts = fs::path(TOLVANE_EXAMPLES_DIR) / "nightly";
    const std::string programs = fs::path(e2e_binary()).parent_path().string();
    if (windows) {
      ::setenv("WINEPATH", host_directory(programs).c_str(), 1);
      ::setenv("TOLVANE_COMPILE", "echo compiled> compiled", 1);
      ProcessOptions options;
      return run_process("cmd", {"/c", host_directory((scripts / "nightly.cmd").string())},
                         dir_.string(), options);
    }
    const std::string path = programs + ":" +
                             fs::path(e2e_check_binary()).parent_path().string() + ":" +
                             std::getenv("PATH");
    ::setenv("PATH", path.c_str(), 1);
    ::setenv("TOLVANE_COMPILE", "touch compiled", 1);
    ProcessOptions options;
    options.without_launcher = true;
    return run_process("/bin/sh", {(scripts / "nightly.sh").string()}, dir_.string(), options);
  }

  void keep_in_place(const std::string& text) { write_whole_file(dir_ / "max" / "msgarea.ctl", text); }
  std::string in_place() { return read_whole_file(dir_ / "max" / "msgarea.ctl"); }
  bool compiled() { return fs::exists(dir_ / "compiled"); }

  ScratchDirectory scratch_{"e2e_nightly"};
  const fs::path dir_ = scratch_.path();
  std::string written_;
};

// The sysop kept LOCAL.SYSOP at ACS Sysop; the run would write Normal.
TEST_F(Nightly, AWideningLeavesTheFileAndDoesNotCompile) {
  std::string kept = written_;
  const std::string acs = "ACS     Normal";
  kept.replace(kept.rfind(acs), acs.size(), "ACS     Sysop");
  keep_in_place(kept);
  const ProcessResult result = nightly();
  EXPECT_EQ(result.exit_code, 4) << result.out << result.err;
  EXPECT_NE(result.out.find(": widening: area Local.LOCAL_SYSOP"), std::string::npos) << result.out;
  EXPECT_EQ(in_place(), kept);
  EXPECT_FALSE(compiled());
}

TEST_F(Nightly, AChangeIsWrittenAndCompiled) {
  std::string kept = written_;
  kept.replace(kept.find("Desc    Chat"), 12, "Desc    Talk");
  keep_in_place(kept);
  const ProcessResult result = nightly();
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(in_place(), written_);
  EXPECT_TRUE(compiled());
}

TEST_F(Nightly, NoChangeDoesNothing) {
  const ProcessResult result = nightly();
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(in_place(), written_);
  EXPECT_FALSE(compiled());
}

}  // namespace
}  // namespace tolvane::testing
