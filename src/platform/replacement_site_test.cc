#include "platform/replacement_site.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <tuple>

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
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0444}, mode_t{02664}}) {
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
  ASSERT_TRUE(host_file_system().lock(lock, milliseconds(0), lock));  // root's, 0644
  EXPECT_EQ(as_nobody([&] { return host_file_system().lock(lock, milliseconds(0), lock) ? 0 : 1; }),
            0);
  ASSERT_EQ(::chmod(lock.c_str(), 0600), 0);
  EXPECT_EQ(as_nobody([&] {
              const LockResult result = host_file_system().lock(lock, milliseconds(0), lock);
              return result.failure == LockFailure::kUnopenable ? 0 : 1;
            }),
            0);
}

// Made by a root run under umask 077, the lock file is msgarea.ctl's
// owner's too: a later run of that owner takes it.
TEST_F(ReplacementSiteTest, ALockFileARunMakesNeverLocksTheOwnerOut) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run as nobody after a root run";
  const std::string lock = path("msgarea.lck"), ctl = path("msgarea.ctl");
  testing::write_whole_file(ctl, "% old\n");
  ASSERT_EQ(::chown(ctl.c_str(), kNobody, kNoGroup), 0);
  ASSERT_EQ(::chmod(ctl.c_str(), 0640), 0);
  const mode_t umask_before = ::umask(077);
  ASSERT_TRUE(host_file_system().lock(lock, milliseconds(0), ctl));
  ::umask(umask_before);
  const struct stat made = status_of(lock);
  EXPECT_EQ(made.st_uid, kNobody);
  EXPECT_EQ(made.st_gid, kNoGroup);
  EXPECT_EQ(made.st_mode & 07777, 0640u);
  EXPECT_EQ(as_nobody([&] { return host_file_system().lock(lock, milliseconds(0), ctl) ? 0 : 1; }),
            0);
}

// A pipe or a device under the lock's name is not opened: the open of a
// pipe would wait for a writer for ever.
TEST_F(ReplacementSiteTest, ALockFileThatIsNoRegularFileIsNotOpened) {
  ASSERT_EQ(::mkfifo(path("msgarea.lck").c_str(), 0666), 0);
  LockResult result = host_file_system().lock(path("msgarea.lck"), milliseconds(0), path("x"));
  EXPECT_EQ(result.failure, LockFailure::kUnopenable);
  EXPECT_FALSE(host_file_system().may_open_lock(path("msgarea.lck")));
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make a device node";
  fs::remove(path("msgarea.lck"));
  ASSERT_EQ(::mknod(path("msgarea.lck").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  result = host_file_system().lock(path("msgarea.lck"), milliseconds(0), path("x"));
  EXPECT_EQ(result.failure, LockFailure::kUnopenable);
}

// A link planted by another user in a directory that user may write never
// turns a root run onto a file of root's; a link of root's own, or one to
// the planter's own file, is followed.
TEST_F(ReplacementSiteTest, ALinkOfAnotherUserIsFollowedOnlyToThatUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to plant a link as nobody";
  fs::create_directories(dir_ / "root-only");
  testing::write_whole_file(dir_ / "root-only" / "shadow", "% root's\n");
  fs::create_directories(dir_ / "bbs");
  ASSERT_EQ(::chown(path("bbs").c_str(), kNobody, kNoGroup), 0);
  const std::string bbs = path("bbs");
  const auto plant = [&](const std::string& to, const std::string& name) {
    return as_nobody([&] { return ::symlink(to.c_str(), (bbs + "/" + name).c_str()) == 0 ? 0 : 1; });
  };
  ASSERT_EQ(plant(path("root-only/shadow"), "msgarea.ctl"), 0);
  SiteLookup lookup = find_site(host_file_system(), bbs, kNames);
  EXPECT_EQ(lookup.problem, SiteProblem::kRefusedLink);
  ASSERT_TRUE(lookup.refused);
  EXPECT_EQ(lookup.refused->link, bbs + "/msgarea.ctl");
  EXPECT_EQ(lookup.refused->why,
            "belongs to nobody, neither to this user (root) nor to the owner of what it leads to "
            "(root)");
  std::unique_ptr<HeldSite> held;
  EXPECT_EQ(HeldSite::take(host_file_system(), bbs, kNames, milliseconds(0), held),
            SiteState::kRefusedLink);
  EXPECT_FALSE(fs::exists(dir_ / "root-only" / "msgarea.lck"));
  EXPECT_EQ(probe_site(host_file_system(), bbs, kNames).readiness, SiteReadiness::kRefusedLink);

  // A directory on the way is a link too.
  ASSERT_EQ(plant(path("root-only"), "max"), 0);
  EXPECT_EQ(find_site(host_file_system(), bbs + "/max", kNames).problem,
            SiteProblem::kRefusedLink);

  // To the planter's own file: followed.
  fs::remove(dir_ / "bbs" / "msgarea.ctl");
  ASSERT_EQ(as_nobody([&] {
              testing::write_whole_file(bbs + "/areas.ctl", "% nobody's\n");
              return ::symlink("areas.ctl", (bbs + "/msgarea.ctl").c_str());
            }),
            0);
  EXPECT_EQ(find_site(host_file_system(), bbs, kNames).problem, SiteProblem::kNone);

  // Root's own link, to nobody's file, followed by nobody.
  fs::remove(dir_ / "bbs" / "msgarea.ctl");
  fs::create_symlink("areas.ctl", dir_ / "bbs" / "msgarea.ctl");
  EXPECT_EQ(as_nobody([&] {
              return find_site(host_file_system(), bbs, kNames).problem == SiteProblem::kNone ? 0
                                                                                            : 1;
            }),
            0);
}

// What Linux stores as a file's access list: a version, then entries of a
// tag, the permission bits and an id.
std::string access_list(std::initializer_list<std::tuple<int, int, std::uint32_t>> entries) {
  std::string bytes{'\x02', '\0', '\0', '\0'};
  for (const auto& [tag, bits, id] : entries) {
    const char entry[8] = {static_cast<char>(tag), 0, static_cast<char>(bits), 0,
                           static_cast<char>(id & 0xFF), static_cast<char>((id >> 8) & 0xFF),
                           static_cast<char>((id >> 16) & 0xFF), static_cast<char>(id >> 24)};
    bytes.append(entry, sizeof entry);
  }
  return bytes;
}

std::optional<std::string> access_list_of(const std::string& name, const char* kind) {
  char bytes[256];
  const ssize_t size = ::getxattr(name.c_str(), kind, bytes, sizeof bytes);
  if (size < 0) return std::nullopt;
  return std::string(bytes, static_cast<std::size_t>(size));
}

constexpr std::uint32_t kNoId = 0xFFFFFFFF;
const char kAccess[] = "system.posix_acl_access";
const char kDefault[] = "system.posix_acl_default";

// The new file grants through its access list what the old one did, and
// no entry of the directory's default list that the old file lacked.
TEST_F(ReplacementSiteTest, TheNewFileGrantsNoMoreThroughAnAccessList) {
  const std::string ctl = path("msgarea.ctl"), fresh = path("msgarea.new");
  testing::write_whole_file(ctl, "% old\n");
  ASSERT_EQ(::chmod(ctl.c_str(), 0600), 0);
  // 600 with u:nobody:r: the mode shows the mask as the group's bits.
  const std::string old_list = access_list(
      {{0x01, 6, kNoId}, {0x02, 4, kNobody}, {0x04, 0, kNoId}, {0x10, 4, kNoId}, {0x20, 0, kNoId}});
  if (::setxattr(ctl.c_str(), kAccess, old_list.data(), old_list.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no access lists (" << std::strerror(errno) << ")";
  }
  ASSERT_TRUE(host_file_system().create_replacing(fresh, ctl));
  EXPECT_EQ(access_list_of(fresh, kAccess), old_list);
  EXPECT_EQ(status_of(fresh).st_mode & 07777, 0640u);

  // No list, and a default list of the directory that would give nobody rw.
  fs::remove(fresh);
  ASSERT_EQ(::removexattr(ctl.c_str(), kAccess), 0);
  ASSERT_EQ(::chmod(ctl.c_str(), 0640), 0);
  const std::string default_list = access_list(
      {{0x01, 7, kNoId}, {0x02, 6, kNobody}, {0x04, 5, kNoId}, {0x10, 7, kNoId}, {0x20, 5, kNoId}});
  ASSERT_EQ(::setxattr(path("").c_str(), kDefault, default_list.data(), default_list.size(), 0), 0);
  ASSERT_TRUE(host_file_system().create_replacing(fresh, ctl));
  EXPECT_EQ(access_list_of(fresh, kAccess), std::nullopt);
  EXPECT_EQ(status_of(fresh).st_mode & 07777, 0640u);
  ASSERT_EQ(::removexattr(path("").c_str(), kDefault), 0);
}

TEST_F(ReplacementSiteTest, ALockFileThatIsALinkIsNotOpened) {
  fs::create_symlink("elsewhere.lck", dir_ / "msgarea.lck");
  const LockResult result = host_file_system().lock(path("msgarea.lck"), milliseconds(0), path("msgarea.ctl"));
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
  auto file = held->create_new_file();
  ASSERT_TRUE(file);
  file->write("% new\n");
  EXPECT_TRUE(file->commit());
  EXPECT_EQ(testing::read_whole_file(dir_ / "we\\ird" / "areas.ctl"), "% new\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "max" / "msgarea.ctl"));
  EXPECT_FALSE(fs::exists(dir_ / "we\\ird" / "areas.ctl.new"));
}

TEST_F(ReplacementSiteTest, OnlyARegularFileIsReplaced) {
  fs::create_directories(dir_ / "max" / "msgarea.ctl");
  std::unique_ptr<HeldSite> held;
  EXPECT_EQ(HeldSite::take(host_file_system(), path("max"), kNames, milliseconds(0), held),
            SiteState::kNotAFile);
  EXPECT_FALSE(fs::exists(dir_ / "max" / "msgarea.lck"));
  fs::remove(dir_ / "max" / "msgarea.ctl");
  fs::create_symlink("/dev/null", dir_ / "max" / "msgarea.ctl");
  const SiteProbe probe = probe_site(host_file_system(), path("max"), kNames);
  EXPECT_EQ(probe.readiness, SiteReadiness::kNotAFile);
  EXPECT_EQ(probe.lookup.not_a_file, native_name("/dev/null"));
}

// A target whose name leaves no room for ".new": the run could not make
// its new file, and a tool says so before.
TEST_F(ReplacementSiteTest, ANewFileNameTooLongIsFoundWithoutWriting) {
  fs::create_directories(dir_ / "max");
  const std::string longest(252, 'x');
  testing::write_whole_file(dir_ / longest, "% old\n");
  fs::create_symlink("../" + longest, dir_ / "max" / "msgarea.ctl");
  EXPECT_EQ(probe_site(host_file_system(), path("max"), kNames).readiness,
            SiteReadiness::kNameTooLong);
  EXPECT_TRUE(host_file_system().name_fits(path("max/msgarea.new")));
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
