/*
 * Tests the host's file lock between two processes. LockHolder forks a child that takes the lock
 * and reports over one pipe, while a second pipe tells it when to go; the parent then tries the
 * same lock itself. The constructor returns only after the child has reported or ended, so a test
 * can count on the lock being held unless a failure was recorded.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/file_system.h"
#include "support/scratch_directory.h"

namespace tolvane::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A second process that takes the lock, says so, and keeps it until it is
// killed, told to go, or hold_for has passed.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path, milliseconds hold_for = milliseconds(0)) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(go_) != 0) ADD_FAILURE() << "pipe failed";
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(go_[1]);  // so that the parent's close is seen as the end
      // The result has to stay in a variable, since destroying it would give up the lock.
      auto lock = host_file_system().lock(path, milliseconds(0), path);
      const char taken = lock ? 'y' : 'n';
      [[maybe_unused]] const ssize_t said = write(ready[1], &taken, 1);
      if (hold_for.count() > 0) {
        usleep(static_cast<useconds_t>(hold_for.count() * 1000));
        // _exit ends the child without running destructors or returning into the test runner; the
        // lock goes with the process.
        _exit(0);
      }
      char ignored;
      // Blocks until the parent closes its end, when read returns 0.
      [[maybe_unused]] const ssize_t got = read(go_[0], &ignored, 1);
      _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies before reporting makes the
    // read below return 0 instead of hanging.
    close(ready[1]);
    close(go_[0]);
    char taken = 0;
    if (read(ready[0], &taken, 1) != 1 || taken != 'y') ADD_FAILURE() << "not held";
    close(ready[0]);
  }
  void release() {
    // Closing comes first: the child waits for it, so waitpid would otherwise never return. Once
    // the child is reaped its lock is gone.
    close(go_[1]);
    waitpid(pid_, nullptr, 0);
  }
  void crash() {
    // The kill precedes the close, so that the child cannot leave the normal way first.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(go_[1]);
  }

 private:
  pid_t pid_ = -1;
  int go_[2] = {-1, -1};
};

class FileLockTest : public ::testing::Test {
 protected:
  std::string lock_path() const { return (dir_ / "msgarea.lck").string(); }
  testing::ScratchDirectory scratch_{"file_lock"};
  // Initialized from scratch_, which therefore has to be declared before it.
  const fs::path dir_ = scratch_.path();
};

TEST_F(FileLockTest, ASecondHolderWaitsAndGivesUpAfterItsTime) {
  LockHolder other(lock_path());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(host_file_system().lock(lock_path(), milliseconds(300), lock_path()));
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(300));
  other.release();
  // A wait of zero is enough because release has already reaped the holder.
  EXPECT_TRUE(host_file_system().lock(lock_path(), milliseconds(0), lock_path()));
  EXPECT_EQ(fs::file_size(lock_path()), 0u) << "the lock file stays empty";
}

TEST_F(FileLockTest, WaitsForAHolderThatLetsGo) {
  LockHolder other(lock_path(), milliseconds(300));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(host_file_system().lock(lock_path(), milliseconds(10000), lock_path()));
  const auto waited = std::chrono::steady_clock::now() - start;
  // The child's 300 ms begin before start is taken, so the wait seen here can be somewhat shorter.
  EXPECT_GE(waited, milliseconds(200));
  EXPECT_LT(waited, milliseconds(10000));
  other.release();
}

TEST_F(FileLockTest, ACrashedHolderLeavesNoLock) {
  LockHolder other(lock_path());
  other.crash();
  EXPECT_TRUE(host_file_system().lock(lock_path(), milliseconds(0), lock_path()));
}

TEST_F(FileLockTest, AMissingDirectoryGivesNoLock) {
  const std::string missing = (dir_ / "none" / "msgarea.lck").string();
  EXPECT_FALSE(host_file_system().lock(missing, milliseconds(0), missing));
}

}  // namespace
}  // namespace tolvane::platform
