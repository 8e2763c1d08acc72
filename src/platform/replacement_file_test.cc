/*
 * Runs ReplacementFile against the host's file system in a scratch directory held by the fixture.
 * The tests create and feed a new file, then check what the target holds and whether the new
 * file's name is gone after a commit, a drop without commit or a failure. Some first put a link, a
 * directory or a pipe in the way, and one lowers the file-size limit of the process.
 */
#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>

#include "support/scratch_directory.h"
#include "support/test_files.h"

namespace tolvane::platform {
namespace {

namespace fs = std::filesystem;

class ReplacementFileTest : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return (dir_ / name).string(); }

  static std::string contents(const std::string& file) {
    return testing::read_whole_file(file);
  }

  void write_target(const std::string& text) {
    testing::write_whole_file(path("msgarea.ctl"), text);
  }

  // The replacement of msgarea.ctl in directory, given with its separator.
  static std::unique_ptr<ReplacementFile> create_in(const std::string& directory) {
    return ReplacementFile::create(
        host_file_system(), {directory + "msgarea.new", directory + "msgarea.ctl",
                             directory + "msgarea.bak"});
  }

  // Declared before dir_, which is initialised from it: members are built in the order of
  // declaration.
  testing::ScratchDirectory scratch_{"replacement"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(ReplacementFileTest, CommitReplacesTheTargetWhole) {
  write_target("old\n");
  auto file = create_in(path(""));
  ASSERT_TRUE(file);
  // Both pieces fit in the buffer together, so they reach the file only through commit().
  file->write("new ");
  file->write("text\n");
  EXPECT_TRUE(file->commit());
  EXPECT_EQ(contents(path("msgarea.ctl")), "new text\n");
  EXPECT_FALSE(fs::exists(path("msgarea.new")));
}

TEST_F(ReplacementFileTest, WithoutCommitTheTargetStaysAndTheNewFileGoes) {
  write_target("old\n");
  {
    auto file = create_in(path(""));
    ASSERT_TRUE(file);
    // The scope ends with this text still in the buffer; the destructor drops it.
    file->write("half");
  }
  EXPECT_EQ(contents(path("msgarea.ctl")), "old\n");
  EXPECT_FALSE(fs::exists(path("msgarea.new")));
}

// A full disk, as a file-size limit shows it; the limit and the signal are
// given back however the test leaves the scope.
class FileSizeLimit {
 public:
  // By default SIGXFSZ ends the process; ignored, it leaves a write past the limit to fail with an
  // error.
  explicit FileSizeLimit(rlim_t bytes) : previous_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without privileges.
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the handler returns, so that no write can meet the low limit with
    // the old handler in place.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  void (*previous_handler_)(int);
  rlimit saved_{};
};

TEST_F(ReplacementFileTest, FailedWritesFailTheCommit) {
  write_target("old\n");
  bool committed = true;
  {
    // The limit holds for the whole process, so this scope ends before the checks below.
    const FileSizeLimit full_disk(1000);
    auto file = create_in(path(""));
    ASSERT_TRUE(file);
    // 100000 bytes exceed the buffer's 65536, so this piece goes to the file directly, past the
    // 1000 bytes allowed.
    file->write(std::string(100000, 'x'));
    committed = file->commit();
  }
  EXPECT_FALSE(committed);
  EXPECT_EQ(contents(path("msgarea.ctl")), "old\n");
  EXPECT_FALSE(fs::exists(path("msgarea.new")));
}

TEST_F(ReplacementFileTest, StaleNewFileIsReplacedNotFollowed) {
  testing::write_whole_file(path("victim"), "precious\n");
  // Opening the new file through this link would overwrite victim; create() has to remove the link
  // itself first.
  fs::create_symlink(path("victim"), path("msgarea.new"));
  auto file = create_in(path(""));
  ASSERT_TRUE(file);
  file->write("new\n");
  EXPECT_TRUE(file->commit());
  EXPECT_EQ(contents(path("victim")), "precious\n");
  EXPECT_FALSE(fs::is_symlink(path("msgarea.ctl")));
  EXPECT_EQ(contents(path("msgarea.ctl")), "new\n");
}

TEST_F(ReplacementFileTest, FailedRenameFailsTheCommit) {
  write_target("old\n");
  auto file = create_in(path(""));
  ASSERT_TRUE(file);
  file->write("text\n");
  // Turned into a directory that holds a file: nothing can be moved over it.
  fs::remove(path("msgarea.ctl"));
  fs::create_directories(dir_ / "msgarea.ctl" / "keep");
  EXPECT_FALSE(file->commit());
  EXPECT_TRUE(fs::is_directory(path("msgarea.ctl")));
  EXPECT_FALSE(fs::exists(path("msgarea.new")));
}

TEST_F(ReplacementFileTest, BackslashesSeparateDirectories) {
  fs::create_directories(dir_ / "max");
  const std::string max = path("max");
  auto file = create_in(max + "\\");
  ASSERT_TRUE(file);
  file->write("x\n");
  EXPECT_TRUE(file->commit());
  // Looked up with the host's own separator: a backslash kept as part of the name would have made
  // a file beside max, not in it.
  EXPECT_EQ(contents((dir_ / "max" / "msgarea.ctl").string()), "x\n");
}

TEST_F(ReplacementFileTest, CreateFailsInAMissingDirectory) {
  EXPECT_FALSE(create_in(path("none/")));
}

// A directory, a pipe or a device would be replaced by a regular file.
TEST_F(ReplacementFileTest, CreateRefusesATargetThatIsNoRegularFile) {
  fs::create_directories(path("msgarea.ctl"));
  EXPECT_FALSE(create_in(path("")));
  EXPECT_FALSE(fs::exists(path("msgarea.new")));
  fs::remove(path("msgarea.ctl"));
  // A pipe that no one has open: a plain open for writing would wait here for a reader.
  ASSERT_EQ(::mkfifo(path("msgarea.ctl").c_str(), 0666), 0);
  EXPECT_FALSE(create_in(path("")));
  EXPECT_FALSE(fs::exists(path("msgarea.new")));
}

}  // namespace
}  // namespace tolvane::platform
