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

TEST_F(CheckExample, ReportsOnlyWhatMaximusCannotUse) {
  const ProcessResult result = check({});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, host_text(read_whole_file(
                            fs::path(TOLVANE_EXAMPLES_DIR) / "expected" / "check_stdout")));
  EXPECT_FALSE(fs::exists(dir_ / "max" / "msgarea.ctl")) << "the check writes nothing";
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
  const ProcessResult rechecked = check({"--ctl", "msgarea.ctl"});
  EXPECT_EQ(rechecked.exit_code, 0) << rechecked.out;
  EXPECT_EQ(rechecked.out, host_text("tolvane-check: no findings\n"));
  const ProcessResult with_starter = check({"starter.cfg"});
  EXPECT_EQ(with_starter.exit_code, 0) << with_starter.out;
  EXPECT_EQ(with_starter.out.find(": warning:"), std::string::npos) << with_starter.out;
}

}  // namespace
}  // namespace tolvane::testing
