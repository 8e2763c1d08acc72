#include "platform/replacement_site.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/host_path.h"
#include "support/scratch_directory.h"
#include "support/test_files.h"

namespace tolvane::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

const SiteNames kNames{"msgarea.ctl", "msgarea.new", "msgarea.bak", "msgarea.lck"};

struct stat status_of(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}

// step in a child process that runs as nobody; its exit code.
int as_nobody(const std::function<int()>& step) {
  const pid_t child = fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) {
      _exit(100);
    }
    _exit(step());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ReplacementSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(dir_, fs::perms::all);  // nobody may write here too
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  testing::ScratchDirectory scratch_{"site"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(ReplacementSiteTest, TheNewFileHasTheOldModeBeforeItsFirstByte) {
  for (const mode_t mode : {0600, 0640, 0444, 02664}) {
    testing::write_whole_file(dir_ / "msgarea.ctl", "% old\n");
    ASSERT_EQ(::chmod(path("msgarea.ctl").c_str(), mode), 0);
    fs::remove(dir_ / "msgarea.new");
    const auto file = host_file_system().create_replacing(path("msgarea.new"),
                                                          path("msgarea.ctl"));
    ASSERT_TRUE(file);
    EXPECT_EQ(status_of(dir_ / "msgarea.new").st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(status_of(dir_ / "msgarea.new").st_size, 0);
  }
}

TEST_F(ReplacementSiteTest, WhatCannotBeKeptGrantsNoMore) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run as nobody over root's file";
  struct Case {
    mode_t old_mode;
    mode_t new_mode;
  };
  // Group and owner go to nobody: no set-id bit, and the group gets no
  // more than others had.
  for (const Case c : {Case{02664, 0644}, Case{04755, 0755}, Case{0660, 0600}}) {
    testing::write_whole_file(dir_ / "msgarea.ctl", "% old\n");
    ASSERT_EQ(::chown(path("msgarea.ctl").c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(path("msgarea.ctl").c_str(), c.old_mode), 0);
    fs::remove(dir_ / "msgarea.new");
    const std::string new_file = path("msgarea.new"), target = path("msgarea.ctl");
    ASSERT_EQ(as_nobody([&] {
                return host_file_system().create_replacing(new_file, target) ? 0 : 1;
              }),
              0);
    const struct stat made = status_of(dir_ / "msgarea.new");
    EXPECT_EQ(made.st_mode & 07777, c.new_mode) << std::oct << c.old_mode;
    EXPECT_EQ(made.st_gid, kNoGroup);
  }
}

TEST_F(ReplacementSiteTest, ALockFileOfAnotherUserServesWhereItCanBeRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to leave a lock file nobody cannot write";
  const std::string lock = path("msgarea.lck");
  ASSERT_TRUE(host_file_system().lock(lock, milliseconds(0)));  // root's, 0644
  EXPECT_EQ(as_nobody([&] { return host_file_system().lock(lock, milliseconds(0)) ? 0 : 1; }),
            0);
  ASSERT_EQ(::chmod(lock.c_str(), 0600), 0);
  EXPECT_EQ(as_nobody([&] {
              const LockResult result = host_file_system().lock(lock, milliseconds(0));
              return result.failure == LockFailure::kUnopenable ? 0 : 1;
            }),
            0);
}

TEST_F(ReplacementSiteTest, ALockFileThatIsALinkIsNotOpened) {
  fs::create_symlink("elsewhere.lck", dir_ / "msgarea.lck");
  const LockResult result = host_file_system().lock(path("msgarea.lck"), milliseconds(0));
  EXPECT_FALSE(result);
  EXPECT_EQ(result.failure, LockFailure::kUnopenable);
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere.lck"));
}

// The target's name is the host's own: a '\' in a directory's name stays
// part of it.
TEST_F(ReplacementSiteTest, ALinkIsReplacedAtItsTargetWhateverItsName) {
  fs::create_directories(dir_ / "we\\ird");
  fs::create_directories(dir_ / "max");
  testing::write_whole_file(dir_ / "we\\ird" / "areas.ctl", "% old\n");
  fs::create_symlink("../we\\ird/areas.ctl", dir_ / "max" / "msgarea.ctl");
  std::unique_ptr<HeldSite> held;
  ASSERT_EQ(HeldSite::take(host_file_system(), path("max"), kNames, milliseconds(0), held),
            SiteState::kHeld);
  EXPECT_EQ(display_path(held->site().lock), (dir_ / "we\\ird" / "msgarea.lck").string());
  auto file = held->create_new_file(host_file_system());
  ASSERT_TRUE(file);
  file->write("% new\n");
  EXPECT_TRUE(file->commit());
  EXPECT_EQ(testing::read_whole_file(dir_ / "we\\ird" / "areas.ctl"), "% new\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "max" / "msgarea.ctl"));
  EXPECT_FALSE(fs::exists(dir_ / "we\\ird" / "areas.ctl.new"));
}

TEST_F(ReplacementSiteTest, WhatARunWouldMeetIsFoundWithoutWriting) {
  fs::create_directories(dir_ / "max");
  EXPECT_EQ(probe_site(host_file_system(), path("max"), kNames).readiness, SiteReadiness::kReady);
  fs::create_symlink("../nowhere/areas.ctl", dir_ / "max" / "msgarea.ctl");
  EXPECT_EQ(probe_site(host_file_system(), path("max"), kNames).readiness, SiteReadiness::kDangling);
  fs::remove(dir_ / "max" / "msgarea.ctl");
  fs::create_symlink("elsewhere.lck", dir_ / "max" / "msgarea.lck");
  EXPECT_EQ(probe_site(host_file_system(), path("max"), kNames).readiness,
            SiteReadiness::kLockUnopenable);
  EXPECT_FALSE(fs::exists(dir_ / "max" / "msgarea.new"));
}

}  // namespace
}  // namespace tolvane::platform
