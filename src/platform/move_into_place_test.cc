/*
 * Runs move_into_place() on a file system in memory, with a wrapper that counts the operations and
 * can make a chosen one fail. The main test first runs each start without a fault to learn the
 * number of steps, then repeats it from a fresh copy with each step failing in turn. The other
 * tests fix the order of the steps and the state that single failures leave.
 */
#include "platform/move_into_place.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_file_system.h"

namespace tolvane::platform {
namespace {

using testing::FaultInjector;
using testing::FileOperation;
using testing::MemoryFileSystem;

const ReplacementNames kNames{"max\\msgarea.new", "max\\msgarea.ctl",
                              "max\\msgarea.bak"};

struct Start {
  const char* what;
  bool old_target;   // an earlier msgarea.ctl
  bool stale_backup; // a msgarea.bak left by an interrupted run
};

// The last start is what an interruption between the two renames leaves: the old file under the
// backup's name and nothing under the target's.
const Start kStarts[] = {{"first run", false, false},
                         {"old target", true, false},
                         {"old target and stale backup", true, true},
                         {"only a backup left", false, true}};

MemoryFileSystem prepared(bool rename_replaces, const Start& start) {
  MemoryFileSystem files(rename_replaces);
  files.files[kNames.new_file] = "new";
  if (start.old_target) files.files[kNames.target] = "old";
  // Without a target the backup is the only old copy, so it holds "old". Beside a target it holds
  // "stale", which one_complete_file() does not accept.
  if (start.stale_backup) files.files[kNames.backup] = start.old_target ? "stale" : "old";
  return files;
}

// The complete file that must exist under the target's or the backup's
// name at every moment: the old one until the new one is in place.
bool one_complete_file(MemoryFileSystem& files, bool had_old) {
  const auto holds = [&](const std::string& name, const char* bytes) {
    // exists() is asked first, so only a name that is present is looked up.
    return files.exists(name) && files.files[name] == bytes;
  };
  if (holds(kNames.target, "new")) return true;
  // On a first run there is no earlier file to lose.
  if (!had_old) return true;
  return holds(kNames.target, "old") || holds(kNames.backup, "old");
}

// Every host's sequence, with a fault at each of its steps in turn.
TEST(MoveIntoPlace, AFaultAtAnyStepLeavesTheOldFileOrTheNew) {
  for (const bool rename_replaces : {true, false}) {
    for (const Start& start : kStarts) {
      const bool had_old = start.old_target || start.stale_backup;
      std::size_t steps = 0;
      {
        // A run without a fault: it checks the normal outcome and counts the steps for the loop
        // below.
        MemoryFileSystem files = prepared(rename_replaces, start);
        FaultInjector counter(files);
        ASSERT_TRUE(move_into_place(counter, kNames)) << start.what;
        EXPECT_EQ(files.files[kNames.target], "new") << start.what;
        EXPECT_FALSE(files.exists(kNames.new_file));
        // A host whose rename replaces never touches the backup, so one left from before may stay
        // there.
        if (!rename_replaces) {
          EXPECT_FALSE(files.exists(kNames.backup)) << start.what;
        }
        steps = counter.operations();
      }
      for (std::size_t n = 1; n <= steps; ++n) {
        MemoryFileSystem files = prepared(rename_replaces, start);
        FaultInjector injector(files, n);
        // Checks the state between the steps as well, such as after the old file has moved aside,
        // which the check at the end could not see.
        injector.after_each = [&](FileOperation) {
          EXPECT_TRUE(one_complete_file(files, had_old))
              << start.what << ", fault at " << n;
        };
        const bool in_place = move_into_place(injector, kNames);
        const std::string where = std::string(start.what) + ", fault at step " +
                                  std::to_string(n) + " (" +
                                  operation_name(*injector.failed()) + ")";
        EXPECT_TRUE(one_complete_file(files, had_old)) << where;
        // A fault does not have to mean failure: the results of removing a backup and of syncing
        // the directory are ignored, so the move can still succeed.
        if (in_place) {
          EXPECT_EQ(files.files[kNames.target], "new") << where;
          EXPECT_FALSE(files.exists(kNames.new_file)) << where;
        } else {
          // After a failure the new file must still be there under its own name.
          EXPECT_EQ(files.files[kNames.new_file], "new") << where;
          if (start.old_target) {
            EXPECT_EQ(files.files[kNames.target], "old") << where;
          }
        }
      }
    }
  }
}

TEST(MoveIntoPlace, ReplacingHostsMoveInOneStep) {
  MemoryFileSystem files(true);
  files.files[kNames.new_file] = "new";
  files.files[kNames.target] = "old";
  FaultInjector counter(files);
  EXPECT_TRUE(move_into_place(counter, kNames));
  EXPECT_EQ(counter.operations(), 2u) << "rename, then the directory sync";
}

TEST(MoveIntoPlace, AFailedMoveAsideKeepsTheOldTarget) {
  MemoryFileSystem files(false);
  files.files[kNames.new_file] = "new";
  files.files[kNames.target] = "old";
  FaultInjector injector(files, 2);  // the remove of a stale backup goes first
  EXPECT_FALSE(move_into_place(injector, kNames));
  // Shows that the fault hit the rename to the backup's name, not the remove before it.
  EXPECT_EQ(*injector.failed(), FileOperation::kRename);
  EXPECT_EQ(files.files[kNames.target], "old");
  EXPECT_FALSE(files.exists(kNames.backup));
}

TEST(MoveIntoPlace, AFailedMoveIntoPlaceBringsTheOldTargetBack) {
  MemoryFileSystem files(false);
  files.files[kNames.new_file] = "new";
  files.files[kNames.target] = "old";
  // The third operation is the rename of the new file to the target, after the remove and the move
  // aside. The rename that brings the old file back comes fourth and succeeds.
  FaultInjector injector(files, 3);
  EXPECT_FALSE(move_into_place(injector, kNames));
  EXPECT_EQ(files.files[kNames.target], "old");
  // The backup's name is free again because the old file was renamed back, not copied.
  EXPECT_FALSE(files.exists(kNames.backup));
  EXPECT_EQ(files.files[kNames.new_file], "new");
}

}  // namespace
}  // namespace tolvane::platform
