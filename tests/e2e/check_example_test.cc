// tolvane-check on the bundled example, and the starting configuration it
// writes for the example's fastecho.cfg taken back through both programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_host.h"
#include "run_process.h"
#include "support/fastecho_fixture.h"
#include "support/scratch_directory.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

// The warning lines of a check's output, but the missing bases of the
// example's drive-letter paths.
std::string warnings_but_dos_paths(const std::string& out) {
  std::string warnings;
  for (std::size_t at = out.find(": warning:"); at != std::string::npos;
       at = out.find(": warning:", at + 1)) {
    const std::string line = out.substr(at, out.find('\n', at) - at);
    // On Windows the paths as written, on POSIX hosts as Maximus for UNIX
    // opens them.
    const bool dos_path = line.find("[missing-base]") != std::string::npos &&
                          (line.find("'C:\\MAX\\MSG\\") != std::string::npos ||
                           line.find("'/MAX/MSG/") != std::string::npos);
    if (!dos_path) warnings += line + "\n";
  }
  return warnings;
}

class CheckExample : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path examples(TOLVANE_EXAMPLES_DIR);
    fs::create_directories(dir_ / "fe");
    fs::create_directories(dir_ / "max");
    fs::copy_file(examples / "tolvane.cfg", dir_ / "tolvane.cfg");
    write_whole_file(dir_ / "fe" / "fastecho.cfg",
                     fastecho_cfg_described_in((examples / "fastecho.txt").string()));
  }

  ProcessResult check(const std::vector<std::string>& arguments) {
    return run_process(e2e_check_binary(), arguments, dir_.string(), {});
  }

  ScratchDirectory scratch_{"e2e_check"};
  const fs::path dir_ = scratch_.path();
};

// The example's C:\ paths: Maximus for UNIX cannot open them, and on
// Windows the test machine holds no such bases.
TEST_F(CheckExample, ReportsWhatMaximusCannotUse) {
  const ProcessResult result = check({});
  const bool windows = e2e_host_is_windows();
  EXPECT_EQ(result.exit_code, 1) << result.out;
  EXPECT_EQ(result.err, "");
  // The Windows report is kept as that build writes it, CR LF.
  const fs::path expected = fs::path(TOLVANE_EXAMPLES_DIR) / "expected" /
                            (windows ? "check_stdout.windows" : "check_stdout");
  EXPECT_EQ(result.out, read_whole_file(expected));
  EXPECT_FALSE(fs::exists(dir_ / "max" / "msgarea.ctl")) << "the check writes nothing";
}

// A report that never reached its reader is no report: every mode says so
// and ends with 3, whatever it found.
TEST_F(CheckExample, EveryModeTellsAnOutputThatCannotBeWritten) {
  ASSERT_EQ(run_process(e2e_binary(), {}, dir_.string(), {}).exit_code, 0);
  const std::vector<std::vector<std::string>> modes = {
      {}, {"--changes"}, {"--ctl", "max/msgarea.ctl"}, {"--areas"}, {"--starter"},
      {"--adopt", "max/msgarea.ctl"}, {"--help"}, {"--version"}};
  for (const std::vector<std::string>& mode : modes) {
    ProcessOptions full;
    full.full_stdout = true;
    const ProcessResult result = run_process(e2e_check_binary(), mode, dir_.string(), full);
    const std::string shown = mode.empty() ? "the plain check" : mode[0];
    EXPECT_EQ(result.exit_code, 3) << shown;
    const std::string lost = host_text("tolvane-check: error writing standard output\n");
    ASSERT_GE(result.err.size(), lost.size()) << shown;
    EXPECT_EQ(result.err.substr(result.err.size() - lost.size()), lost) << shown;
  }
}

TEST_F(CheckExample, ChangesNothingRightAfterARun) {
  const ProcessResult before = check({"--changes"});
  // No msgarea.ctl yet: every area is new, and brings the warnings the
  // example draws (its C:\MAX paths: missing bases, and dos-path on POSIX).
  EXPECT_EQ(before.exit_code, 5) << before.out;
  ASSERT_EQ(run_process(e2e_binary(), {}, dir_.string(), {}).exit_code, 0);
  const ProcessResult after = check({"--changes"});
  EXPECT_EQ(after.exit_code, 0) << after.out;
  EXPECT_EQ(after.out, host_text("tolvane-check: no changes\n"));
  EXPECT_EQ(after.err, "");
}

TEST_F(CheckExample, StarterConvertsWithoutFindings) {
  const ProcessResult starter = check({"--starter", "fe/fastecho.cfg"});
  ASSERT_EQ(starter.exit_code, 0) << starter.err;
  write_whole_file(dir_ / "starter.cfg", starter.out);

  const ProcessResult converted =
      run_process(e2e_binary(), {"starter.cfg"}, dir_.string(), {});
  ASSERT_EQ(converted.exit_code, 0) << converted.err;
  // msgarea.ctl lands where tolvane runs: the starter leaves MAXPATH open.
  const std::string ctl = read_whole_file(dir_ / "msgarea.ctl");
  for (const char* division : {"MsgDivisionBegin Local_Areas Normal . Local Areas",
                               "MsgDivisionBegin Fido_Net Normal . Fido Net",
                               "MsgDivisionBegin Sysop Normal . Sysop"}) {
    EXPECT_NE(ctl.find(division), std::string::npos) << division;
  }
  // Only the example's drive-letter paths are left, which the starter's
  // commented PATHMAP is there for on POSIX hosts, and whose bases this
  // machine does not hold.
  EXPECT_EQ(warnings_but_dos_paths(check({"--ctl", "msgarea.ctl"}).out), "");
  EXPECT_EQ(warnings_but_dos_paths(check({"starter.cfg"}).out), "");
  EXPECT_NE(starter.out.find("; FEORIGIN yes"), std::string::npos) << starter.out;
}

}  // namespace
}  // namespace tolvane::testing
