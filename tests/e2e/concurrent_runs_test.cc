// Two conversions into one MAXPATH at the same time, one of them stopped by
// a full disk at several points: msgarea.ctl is always the old file or one
// run's complete output, and each exit code says whether that run's output
// is the one in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "e2e_host.h"
#include "run_process.h"
#include "support/fastecho_fixture.h"
#include "support/scratch_directory.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

const char kOld[] = "% the earlier msgarea.ctl\n";

// Every area in one group, named by several definitions: megabytes of
// output, so that the two runs overlap.
std::string busy_fastecho_cfg() {
  FastEchoFixture fixture;
  fixture.blocks = {aka_block({{2, 240, 100, 0}})};
  for (int i = 0; i < 4096; ++i) {
    FixtureArea area;
    area.name = "FIDO.AREA." + std::to_string(i);
    area.path = "D:\\MSG\\AREA" + std::to_string(i);
    area.desc = "Area number " + std::to_string(i);
    fixture.areas.push_back(area);
  }
  return build_fastecho_cfg(fixture);
}

std::string config_of(const std::string& run) {
  std::string text = "FEPATH fe\nMAXPATH max\nORIGIN Run " + run + "\n";
  for (int i = 0; i < 8; ++i) {
    text += "fegroup A\n acs Normal\n areadesc 4 " + run + ":\n";
    for (int t = 0; t < 4; ++t) text += " take % written by run " + run + "\n";
    text += "end fegroup\n";
  }
  return text;
}

ProcessOptions second_run() {
  ProcessOptions options;
  options.capture_name = ".b";
  return options;
}

class ConcurrentRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "fe");
    write_whole_file(dir_ / "fe" / "fastecho.cfg", busy_fastecho_cfg());
    write_whole_file(dir_ / "a.cfg", config_of("A"));
    write_whole_file(dir_ / "b.cfg", config_of("B"));
    output_a_ = complete_output("a.cfg");
    output_b_ = complete_output("b.cfg");
    ASSERT_GT(output_a_.size(), 4000000u);
    ASSERT_NE(output_a_, output_b_);
  }
  void reset_max() {
    fs::remove_all(dir_ / "max");
    fs::create_directories(dir_ / "max");
    write_whole_file(dir_ / "max" / "msgarea.ctl", kOld);
  }

  std::string complete_output(const std::string& config) {
    reset_max();
    const ProcessResult alone = run_process(e2e_binary(), {config}, dir_.string(), {});
    EXPECT_EQ(alone.exit_code, 0) << alone.err;
    return read_whole_file(dir_ / "max" / "msgarea.ctl");
  }

  ScratchDirectory scratch_{"e2e_concurrent"};
  const fs::path dir_ = scratch_.path();
  std::string output_a_;
  std::string output_b_;
};

TEST_F(ConcurrentRuns, ADiskFullRunNeverSpoilsTheOtherOrTheOldFile) {
  if (e2e_host_is_windows()) {
    GTEST_SKIP() << "needs a file-size limit (setrlimit), which Windows lacks";
  }
  for (const std::uint64_t limit : {64u * 1024u, 1500u * 1024u, 3500u * 1024u}) {
    reset_max();
    ProcessOptions stopped = second_run();
    stopped.file_size_limit = limit;
    const RunningProcess a = start_process(e2e_binary(), {"a.cfg"}, dir_.string(), {});
    const RunningProcess b =
        start_process(e2e_binary(), {"b.cfg"}, dir_.string(), stopped);
    const ProcessResult result_a = wait_for(a);
    const ProcessResult result_b = wait_for(b);
    const std::string in_place = read_whole_file(dir_ / "max" / "msgarea.ctl");
    const std::string where = "limit " + std::to_string(limit);
    EXPECT_EQ(result_b.exit_code, 11) << where;
    EXPECT_EQ(result_b.err, "Error writing msgarea.ctl\n") << where;
    EXPECT_EQ(result_a.exit_code, 0) << where << ": " << result_a.err;
    EXPECT_TRUE(in_place == output_a_) << where << ": " << in_place.size() << " bytes";
    EXPECT_FALSE(fs::exists(dir_ / "max" / "msgarea.new")) << where;
  }
}

TEST_F(ConcurrentRuns, BothCompleteOneAfterTheOther) {
  reset_max();
  const RunningProcess a = start_process(e2e_binary(), {"a.cfg"}, dir_.string(), {});
  const RunningProcess b =
      start_process(e2e_binary(), {"b.cfg"}, dir_.string(), second_run());
  EXPECT_EQ(wait_for(a).exit_code, 0);
  EXPECT_EQ(wait_for(b).exit_code, 0);
  const std::string in_place = read_whole_file(dir_ / "max" / "msgarea.ctl");
  EXPECT_TRUE(in_place == output_a_ || in_place == output_b_)
      << in_place.size() << " bytes";
  EXPECT_FALSE(fs::exists(dir_ / "max" / "msgarea.new"));
}

// The lock of msgarea.ctl as a native run holds it: the byte range that
// Wine's LockFileEx honours.
class NativeLock {
 public:
  explicit NativeLock(const fs::path& lock_file)
      : fd_(::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    struct flock first_byte {};
    first_byte.l_type = F_WRLCK;
    first_byte.l_whence = SEEK_SET;
    first_byte.l_len = 1;
    EXPECT_EQ(::fcntl(fd_, F_OFD_SETLK, &first_byte), 0);
  }
  ~NativeLock() { ::close(fd_); }

 private:
  int fd_;
};

// A native run and one of the Windows build under Wine that replace one
// file wait for each other, whichever holds the lock: neither removes the
// msgarea.new the other writes.
TEST_F(ConcurrentRuns, ANativeRunAndAWineRunWaitForEachOther) {
  const std::string helper = e2e_setting("TOLVANE_E2E_HOLD_OPEN");
  if (!e2e_host_is_windows() || helper.empty()) {
    GTEST_SKIP() << "needs the Windows build under Wine beside this host's own (TOLVANE_E2E_HOLD_OPEN)";
  }
  const auto waited = [&] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return read_whole_file(dir_ / "max" / "msgarea.ctl") == kOld;
  };
  reset_max();
  auto held = std::make_optional<NativeLock>(dir_ / "max" / "msgarea.lck");
  const RunningProcess wine = start_process(e2e_binary(), {"a.cfg"}, dir_.string(), {});
  EXPECT_TRUE(waited()) << "the run under Wine did not wait for the native lock";
  held.reset();
  const ProcessResult wine_result = wait_for(wine);
  EXPECT_EQ(wine_result.exit_code, 0) << wine_result.err;
  EXPECT_TRUE(read_whole_file(dir_ / "max" / "msgarea.ctl") == output_a_);
  ProcessOptions native = second_run();
  native.without_launcher = true;
  reset_max();
  ASSERT_EQ(run_process(TOLVANE_BINARY, {"b.cfg"}, dir_.string(), native).exit_code, 0);
  const std::string native_output = read_whole_file(dir_ / "max" / "msgarea.ctl");
  reset_max();
  ProcessOptions holder;
  holder.capture_name = ".holder";
  const RunningProcess wine_lock =
      start_process(helper, {"--lock", "max\\msgarea.lck"}, dir_.string(), holder);
  for (int tries = 0; tries < 600 && read_whole_file(wine_lock.out_path).find("held") ==
                                         std::string::npos; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const RunningProcess run = start_process(TOLVANE_BINARY, {"b.cfg"}, dir_.string(), native);
  EXPECT_TRUE(waited()) << "the native run did not wait for the lock taken under Wine";
  ::kill(wine_lock.pid, SIGKILL);
  wait_for(wine_lock);
  EXPECT_EQ(wait_for(run).exit_code, 0);
  EXPECT_TRUE(read_whole_file(dir_ / "max" / "msgarea.ctl") == native_output);
  EXPECT_FALSE(fs::exists(dir_ / "max" / "msgarea.new"));
}

// Two MAXPATHs whose msgarea.ctl link to one file (a test setup and the
// live one): runs that replace one file wait for each other, whatever
// MAXPATH led them there, so a run that fails never leaves its output in
// place and one that succeeds always leaves its whole file.
class LinkedRuns : public ConcurrentRuns {
 protected:
  void SetUp() override {
    ConcurrentRuns::SetUp();
    write_whole_file(dir_ / "one.cfg", with_maxpath(config_of("A"), "one"));
    write_whole_file(dir_ / "two.cfg", with_maxpath(config_of("B"), "two"));
    std::string failing = with_maxpath(config_of("B"), "two");
    // The second definition fails once the first division is written.
    const std::size_t second = failing.find("fegroup A", failing.find("end fegroup"));
    failing.insert(failing.find('\n', second) + 1, " feorigin maybe\n");
    write_whole_file(dir_ / "failing.cfg", failing);
  }

  static std::string with_maxpath(std::string config, const std::string& maxpath) {
    const std::size_t at = config.find("MAXPATH max");
    return config.replace(at, 11, "MAXPATH " + maxpath);
  }

  void reset_linked() {
    fs::remove_all(dir_ / "bbs");
    fs::remove_all(dir_ / "one");
    fs::remove_all(dir_ / "two");
    for (const char* name : {"bbs", "one", "two"}) fs::create_directories(dir_ / name);
    write_whole_file(dir_ / "bbs" / "areas.ctl", kOld);
    fs::create_symlink("../bbs/areas.ctl", dir_ / "one" / "msgarea.ctl");
    fs::create_symlink("../bbs/areas.ctl", dir_ / "two" / "msgarea.ctl");
  }

  // Runs one pair at once and checks what it left.
  void run_pair(const char* second_config, int second_exit, int pair) {
    reset_linked();
    const RunningProcess a = start_process(e2e_binary(), {"one.cfg"}, dir_.string(), {});
    const RunningProcess b =
        start_process(e2e_binary(), {second_config}, dir_.string(), second_run());
    const ProcessResult result_a = wait_for(a);
    const ProcessResult result_b = wait_for(b);
    const std::string where = std::string(second_config) + ", pair " + std::to_string(pair);
    ASSERT_EQ(result_a.exit_code, 0) << where << ": " << result_a.err;
    ASSERT_EQ(result_b.exit_code, second_exit) << where << ": " << result_b.err;
    const std::string in_place = read_whole_file(dir_ / "bbs" / "areas.ctl");
    const bool whole = in_place == output_a_ || (second_exit == 0 && in_place == output_b_);
    ASSERT_TRUE(whole) << where << ": " << in_place.size() << " bytes";
    ASSERT_TRUE(fs::is_symlink(dir_ / "one" / "msgarea.ctl")) << where;
    ASSERT_TRUE(fs::is_symlink(dir_ / "two" / "msgarea.ctl")) << where;
    ASSERT_FALSE(fs::exists(dir_ / "bbs" / "areas.ctl.new")) << where;
  }
};

TEST_F(LinkedRuns, NeverLeaveAFailedRunsOutputOrAFileNotWhole) {
  if (e2e_host_is_windows()) GTEST_SKIP() << "needs POSIX symbolic links";
  for (int pair = 0; pair < 100; ++pair) {
    run_pair("two.cfg", 0, pair);
    run_pair("failing.cfg", 39, pair);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace tolvane::testing
