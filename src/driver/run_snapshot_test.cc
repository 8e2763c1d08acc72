// What a run writes when its inputs or msgarea.ctl change around it: the
// inputs as they are once the run holds the lock, the old file's
// permissions, and a link kept as a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "driver/run.h"
#include "support/fastecho_fixture.h"
#include "support/memory_file_system.h"
#include "support/scratch_directory.h"
#include "support/test_files.h"

namespace tolvane::driver {
namespace {

namespace fs = std::filesystem;
using testing::read_whole_file;
using testing::write_whole_file;

std::string one_area_fastecho() {
  testing::FastEchoFixture fixture;
  fixture.blocks.push_back(testing::aka_block({{2, 240, 100, 0}}));
  testing::FixtureArea area;
  area.name = "CHAT";
  area.path = "msg\\chat";
  fixture.areas.push_back(area);
  return testing::build_fastecho_cfg(fixture);
}

// The NOSUCH line is there to be refused: a reading whose warnings are shown prints "Keyword
// unknown" once for it, so the tests count that text to see how many readings reached the output.
std::string config_with(const std::string& origin, const std::string& maxpath) {
  return "ORIGIN " + origin + "\nMAXPATH " + maxpath + "\nFEPATH fe\nNOSUCH keyword\n" +
         "group A, Normal, Chat\n";
}

// Memory files whose configuration is edited while a run waits for a lock.
class EditedWhileWaiting : public testing::MemoryFileSystem {
 public:
  // Called with the lock path before the lock is tried, so a change made here falls between the
  // run's first reading of its inputs and the reading under the lock.
  std::function<void(const std::string& lock_path)> while_waiting;
  // The paths asked for, in order, noted before the outcome of the lock is known.
  std::vector<std::string> locked;

  platform::LockResult lock(const std::string& path, std::chrono::milliseconds timeout,
                            const std::string& like) override {
    locked.push_back(path);
    // Calling an empty std::function throws, and some tests set no callback.
    if (while_waiting) while_waiting(path);
    return MemoryFileSystem::lock(path, timeout, like);
  }
};

struct RunResult {
  int exit_code;
  std::string out;
  std::string err;
};

// With no arguments the run reads tolvane.cfg, the name InputsUnderLock stores its configuration
// under; the disk tests pass a full path instead.
RunResult convert(platform::FileSystem& files, const std::vector<std::string>& arguments = {}) {
  platform::StringSink out;
  platform::StringSink err;
  platform::Console console{out, err};
  const int exit_code = run_conversion(arguments, console, files);
  return {exit_code, out.text, err.text};
}

// The search resumes one character after the start of each match, so overlapping matches count
// too: "aa" is found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

class InputsUnderLock : public ::testing::Test {
 protected:
  InputsUnderLock() {
    files.files["tolvane.cfg"] = config_with("Old", "max");
    files.files["fe\\fastecho.cfg"] = one_area_fastecho();
  }
  EditedWhileWaiting files;
};

// ORIGIN changes from Old to New after the first reading. Only the second reading may reach the
// file, so a trace of Old would mean that data from before the lock was written.
TEST_F(InputsUnderLock, AnEditMadeWhileTheRunWaitsIsWhatItWrites) {
  files.while_waiting = [this](const std::string&) {
    files.files["tolvane.cfg"] = config_with("New", "max");
  };
  const RunResult run = convert(files);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string& ctl = files.files["max\\msgarea.ctl"];
  EXPECT_NE(ctl.find(" New\n"), std::string::npos) << ctl;
  EXPECT_EQ(ctl.find("Old"), std::string::npos) << ctl;
  // The first look before the lock shows nothing.
  EXPECT_EQ(occurrences(run.out, "Keyword unknown"), 1u) << run.out;
  EXPECT_EQ(occurrences(run.out, "Group:"), 1u) << run.out;
}

// Warnings past what a reading holds back are still shown once each, in
// their order, whether the first look fails or the run goes on.
TEST_F(InputsUnderLock, WarningsTooManyToHoldAreShownOnceEach) {
  std::string unknown;
  for (int i = 0; i < 40000; ++i) unknown += "NOSUCH keyword number " + std::to_string(i) + "\n";
  files.files["tolvane.cfg"] = unknown + config_with("Old", "max");
  RunResult run = convert(files);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_GT(run.out.size(), std::size_t{2} << 20);
  // 40000 generated lines and the NOSUCH line of config_with. If both readings showed their
  // warnings, the count would be 80002.
  EXPECT_EQ(occurrences(run.out, "Keyword unknown"), 40001u);
  EXPECT_EQ(occurrences(run.out, "number 39999\n"), 1u);
  EXPECT_LT(run.out.find("number 0\n"), run.out.find("number 39999\n"));
  // Now the first look fails and no second reading follows, so the warnings must come out of that
  // look.
  files.files.erase("fe\\fastecho.cfg");
  run = convert(files);
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.err, "Error opening fastecho.cfg\n");
  EXPECT_EQ(occurrences(run.out, "Keyword unknown"), 40001u);
}

// A lock covers one directory. When the reading under it names another MAXPATH, the run must lock
// there as well before it writes, and must leave nothing in the first directory.
TEST_F(InputsUnderLock, AMaxpathEditedWhileTheRunWaitsIsLockedAndWritten) {
  files.while_waiting = [this](const std::string& lock_path) {
    if (lock_path == "max\\msgarea.lck") files.files["tolvane.cfg"] = config_with("Old", "moved");
  };
  const RunResult run = convert(files);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(files.locked, (std::vector<std::string>{"max\\msgarea.lck", "moved\\msgarea.lck"}));
  EXPECT_EQ(files.files.count("max\\msgarea.ctl"), 0u);
  EXPECT_NE(files.files["moved\\msgarea.ctl"].find("MsgArea CHAT"), std::string::npos);
  EXPECT_EQ(occurrences(run.out, "Keyword unknown"), 1u) << run.out;
}

// Each lock request moves MAXPATH on: while max is being locked the configuration changes to max1,
// and while max1 is, to max2. The reading under a lock therefore names another directory each
// time, and the run must give up with code 12 instead of trying for ever or writing to a directory
// it has left.
TEST_F(InputsUnderLock, AMaxpathThatKeepsMovingIsNeverLocked) {
  int edits = 0;
  files.while_waiting = [this, &edits](const std::string&) {
    files.files["tolvane.cfg"] = config_with("Old", "max" + std::to_string(++edits));
  };
  const RunResult run = convert(files);
  EXPECT_EQ(run.exit_code, 12);
  EXPECT_EQ(run.err, "Error opening msgarea.ctl\n");
  EXPECT_EQ(occurrences(run.out, "Keyword unknown"), 1u) << run.out;
  for (const auto& [name, bytes] : files.files) {
    EXPECT_EQ(name.find("msgarea.ctl"), std::string::npos) << name;
    EXPECT_EQ(name.find("msgarea.new"), std::string::npos) << name;
  }
}

TEST_F(InputsUnderLock, InputsThatFailBeforeTheLockNeverTakeIt) {
  files.files.erase("fe\\fastecho.cfg");
  const RunResult run = convert(files);
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.err, "Error opening fastecho.cfg\n");
  EXPECT_TRUE(files.locked.empty());
  EXPECT_EQ(occurrences(run.out, "Keyword unknown"), 1u) << run.out;
}

// The first look succeeds and the file goes missing only afterwards, so code 3 comes from the
// second reading, while the keyword warning is still shown just once.
TEST_F(InputsUnderLock, InputsBrokenWhileTheRunWaitsEndItWithTheirError) {
  files.while_waiting = [this](const std::string&) { files.files.erase("fe\\fastecho.cfg"); };
  const RunResult run = convert(files);
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.err, "Error opening fastecho.cfg\n");
  EXPECT_EQ(files.files.count("max\\msgarea.ctl"), 0u);
  EXPECT_EQ(occurrences(run.out, "Keyword unknown"), 1u) << run.out;
}

// The host's own files: a configuration, a FastEcho file and a msgarea.ctl.
class OnDisk : public ::testing::Test {
 protected:
  OnDisk() {
    fs::create_directories(dir_ / "fe");
    fs::create_directories(dir_ / "max");
    write_whole_file(dir_ / "tolvane.cfg", "FEPATH " + (dir_ / "fe").string() + "\nMAXPATH " +
                                               (dir_ / "max").string() +
                                               "\ngroup A, Normal, Chat\n");
    write_whole_file(dir_ / "fe" / "fastecho.cfg", one_area_fastecho());
  }
  RunResult convert_here() {
    return convert(platform::host_file_system(), {(dir_ / "tolvane.cfg").string()});
  }
  fs::path max() const { return dir_ / "max"; }

 private:
  // Declared before dir_, which is initialised from it: members are initialised in the order of
  // their declaration.
  testing::ScratchDirectory scratch_{"snapshot"};
  const fs::path dir_ = scratch_.path();
};

// The umask belongs to the whole process, so the destructor puts the old one back when the test
// ends, also when a failed ASSERT leaves it early.
class UmaskSet {
 public:
  explicit UmaskSet(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskSet() { ::umask(old_); }

 private:
  mode_t old_;
};

// The mask drops the file type and keeps the set-id and sticky bits with the permissions. If stat
// fails, the zeroed status makes the answer 0.
mode_t permission_bits(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST_F(OnDisk, TheReplacementKeepsTheOldFilesPermissions) {
  write_whole_file(max() / "msgarea.ctl", "% old\n");
  ASSERT_EQ(::chmod((max() / "msgarea.ctl").c_str(), 0664), 0);
  // Under this mask a file created with 0666 ends up as 0600, so the 0664 expected below has to
  // come from the old file.
  const UmaskSet strict(077);
  const RunResult run = convert_here();
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(read_whole_file(max() / "msgarea.ctl").find("MsgArea CHAT"), std::string::npos);
  EXPECT_EQ(permission_bits(max() / "msgarea.ctl"), 0664u);
}

// There is no old file to take permissions from: 0666 without the bits of 027 is 0640.
TEST_F(OnDisk, AFirstFileGetsWhatTheUmaskGives) {
  const UmaskSet strict(027);
  const RunResult run = convert_here();
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(permission_bits(max() / "msgarea.ctl"), 0640u);
}

TEST_F(OnDisk, TheReplacementKeepsTheOldFilesOwnerWhereTheRunMaySetIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  write_whole_file(max() / "msgarea.ctl", "% old\n");
  // Ids other than root's 0, so a replacement left with the ids of the running user would be
  // noticed.
  ASSERT_EQ(::chown((max() / "msgarea.ctl").c_str(), 4321, 4322), 0);
  const RunResult run = convert_here();
  ASSERT_EQ(run.exit_code, 0) << run.err;
  struct stat status {};
  ASSERT_EQ(::stat((max() / "msgarea.ctl").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 4322u);
}

}  // namespace
}  // namespace tolvane::driver
