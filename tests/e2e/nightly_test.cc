// The nightly scripts shipped with the example, run as a scheduler runs
// them: in the directory of tolvane.cfg, the programs on the PATH, the
// compiler a command that counts its runs in a file. The POSIX script on
// this host; the .cmd under Wine's cmd where the suite runs the Windows
// build.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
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
    // A compiler in a directory with a blank in its name: it counts its
    // runs in "compiled" and ends with the status named in "fails", if any.
    fs::create_directories(dir_ / "Max Dir");
    if (e2e_host_is_windows()) {
      write_whole_file(dir_ / "Max Dir" / "compile.cmd",
                       "@echo off\r\necho %1>> compiled\r\nif exist fails exit /b 7\r\n"
                       "exit /b 0\r\n");
      compile_ = "\"" + host_directory((dir_ / "Max Dir" / "compile.cmd").string()) + "\" max";
    } else {
      write_whole_file(dir_ / "Max Dir" / "compile.sh",
                       "echo \"$1\" >> compiled\n[ -f fails ] && exit 7\nexit 0\n");
      compile_ = "sh \"" + (dir_ / "Max Dir" / "compile.sh").string() + "\" max";
    }
  }

  // Runs the host's script with the compiler given.
  ProcessResult nightly(const std::string& compile, const std::string& accept = "") {
    const bool windows = e2e_host_is_windows();
    const fs::path scripts = fs::path(TOLVANE_EXAMPLES_DIR) / "nightly";
    const std::string programs = fs::path(e2e_check_binary()).parent_path().string();
    ::setenv("TOLVANE_COMPILE", compile.c_str(), 1);
    if (accept.empty()) {
      ::unsetenv("TOLVANE_ACCEPT");
    } else {
      ::setenv("TOLVANE_ACCEPT", accept.c_str(), 1);
    }
    if (windows) {
      ::setenv("WINEPATH", host_directory(programs).c_str(), 1);
      return run_process("cmd", {"/c", host_directory((scripts / "nightly.cmd").string())},
                         dir_.string(), ProcessOptions{});
    }
    const std::string path = programs + ":" + std::getenv("PATH");
    ::setenv("PATH", path.c_str(), 1);
    ProcessOptions options;
    options.without_launcher = true;
    return run_process("/bin/sh", {(scripts / "nightly.sh").string()}, dir_.string(), options);
  }
  ProcessResult nightly() { return nightly(compile_); }

  void keep_in_place(const std::string& text) { write_whole_file(dir_ / "max" / "msgarea.ctl", text); }
  std::string in_place() { return read_whole_file(dir_ / "max" / "msgarea.ctl"); }
  // How often the compiler ran.
  std::size_t compiles() {
    if (!fs::exists(dir_ / "compiled")) return 0;
    const std::string runs = read_whole_file(dir_ / "compiled");
    return static_cast<std::size_t>(std::count(runs.begin(), runs.end(), '\n'));
  }
  // A night that compiles what it wrote, once: from then on msgarea.ctl is
  // the one last compiled.
  void compile_once() {
    ASSERT_EQ(nightly().exit_code, 0);
    fs::remove(dir_ / "compiled");
  }
  // The file in place with one area's rule changed.
  std::string with_acs(const std::string& acs) {
    std::string kept = written_;
    const std::string normal = "ACS     Normal";
    kept.replace(kept.rfind(normal), normal.size(), "ACS     " + acs);
    return kept;
  }

  ScratchDirectory scratch_{"e2e_nightly"};
  const fs::path dir_ = scratch_.path();
  std::string written_;
  std::string compile_;
};

// The sysop kept LOCAL.SYSOP at ACS Sysop; the run would write Normal.
TEST_F(Nightly, AWideningLeavesTheFileAndDoesNotCompile) {
  compile_once();
  const std::string kept = with_acs("Sysop");
  keep_in_place(kept);
  const ProcessResult result = nightly();
  EXPECT_EQ(result.exit_code, 4) << result.out << result.err;
  EXPECT_NE(result.out.find(": change: area Local.LOCAL_SYSOP"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find(": widening: area Local.LOCAL_SYSOP"), std::string::npos) << result.out;
  EXPECT_EQ(in_place(), kept);
  EXPECT_EQ(compiles(), 0u);
}

// A change the run brings a warning with (a new area whose base is not
// there) is held as a widening is; its token lets exactly it through once,
// by the variable or by the file, which goes once used.
TEST_F(Nightly, AWarningIsHeldUntilItsTokenLetsItThrough) {
  compile_once();
  write_whole_file(dir_ / "tolvane.cfg",
                   "MAXPATH max\nfegroup A\n acs Normal ; everyone\nend fegroup\n");
  const ProcessResult held = nightly();
  EXPECT_EQ(held.exit_code, 5) << held.out << held.err;
  EXPECT_EQ(in_place(), written_);
  const std::string marker = "accept ";
  const std::size_t at = held.out.find(marker);
  ASSERT_NE(at, std::string::npos) << held.out;
  const std::string token = held.out.substr(at + marker.size(), 16);
  EXPECT_EQ(nightly(compile_, "0123456789abcdef").exit_code, 5) << "another token";
  const ProcessResult through = nightly(compile_, token);
  EXPECT_EQ(through.exit_code, 0) << through.out << through.err;
  EXPECT_NE(in_place(), written_);
  EXPECT_EQ(compiles(), 1u);

  // By the file, on the next change, with another token.
  write_whole_file(dir_ / "tolvane.cfg",
                   "MAXPATH max\nfegroup A\n acs Normal ; all\nend fegroup\n");
  const ProcessResult again = nightly();
  ASSERT_EQ(again.exit_code, 5) << again.out;
  const std::size_t next = again.out.find(marker);
  ASSERT_NE(next, std::string::npos);
  write_whole_file(dir_ / "tolvane.accept", again.out.substr(next + marker.size(), 16) + "\n");
  EXPECT_EQ(nightly().exit_code, 0);
  EXPECT_FALSE(fs::exists(dir_ / "tolvane.accept"));
}

// The mail: the report of what changes, then the compiler's outcome; the
// converter's trace goes into tolvane.log beside msgarea.ctl.
TEST_F(Nightly, AChangeIsReportedWrittenAndCompiled) {
  compile_once();
  write_whole_file(dir_ / "tolvane.cfg", "MAXPATH max\nfegroup A\n acs Normal\nend fegroup\n"
                                         "area LOCAL.CHAT\n desc Talk\nend area\n");
  const ProcessResult result = nightly();
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(in_place().find("Desc    Talk"), std::string::npos);
  EXPECT_EQ(compiles(), 1u);
  EXPECT_NE(result.out.find("Desc 'Chat' becomes 'Talk'"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find(" Area:"), std::string::npos) << "the trace is not mailed";
  EXPECT_NE(result.out.find("compiled;"), std::string::npos) << result.out;
  const std::string log = read_whole_file(dir_ / "max" / "tolvane.log");
  EXPECT_NE(log.find(" Area:"), std::string::npos) << log;
  EXPECT_EQ(log.back(), '\n');
  EXPECT_EQ(result.err, "");
}

// A file edited by hand and written back as the compiler last saw it
// needs no compile.
TEST_F(Nightly, AFileWrittenBackAsCompiledIsNotCompiledAgain) {
  compile_once();
  std::string kept = written_;
  kept.replace(kept.find("Desc    Chat"), 12, "Desc    Talk");
  keep_in_place(kept);
  const ProcessResult result = nightly();
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(in_place(), written_);
  EXPECT_EQ(compiles(), 0u);
}

// Nothing to write and nothing to compile: not a word (cron mails nothing).
TEST_F(Nightly, NothingToDoSaysNothing) {
  compile_once();
  const ProcessResult result = nightly();
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(compiles(), 0u);
}

// A compile that fails is not forgotten: the night ends with the
// compiler's status, and the next night, with nothing new to write,
// compiles again. The first night, with no record yet, compiles too.
TEST_F(Nightly, AFailedCompileIsDoneAgainTheNextNight) {
  write_whole_file(dir_ / "fails", "");
  const ProcessResult failed = nightly();
  EXPECT_EQ(failed.exit_code, 7) << failed.out << failed.err;
  EXPECT_EQ(compiles(), 1u);
  fs::remove(dir_ / "fails");
  const ProcessResult again = nightly();
  EXPECT_EQ(again.exit_code, 0) << again.out << again.err;
  EXPECT_EQ(compiles(), 2u);
  EXPECT_EQ(nightly().exit_code, 0);
  EXPECT_EQ(compiles(), 2u) << "compiled once it succeeded";
}

// A compiler that is not there ends the night with a status of its own,
// never 0, and stays to be run.
TEST_F(Nightly, AMissingCompilerIsAFailure) {
  const ProcessResult missing = nightly("no-such-compiler max");
  EXPECT_NE(missing.exit_code, 0) << missing.out << missing.err;
  EXPECT_EQ(nightly().exit_code, 0) << "compiled on the next night";
  EXPECT_EQ(compiles(), 1u);
}

}  // namespace
}  // namespace tolvane::testing
