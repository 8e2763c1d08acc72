#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_system.h"
#include "support/scratch_directory.h"

namespace tolvane::platform {
namespace {

namespace fs = std::filesystem;

// What a path is decides whether tolvane-check may read it: a FIFO would
// hang the reader, a device would feed it without end.
TEST(PosixFileSystem, TellsWhatAPathIs) {
  const tolvane::testing::ScratchDirectory scratch("kind_of");
  const fs::path dir = scratch.path();
  std::ofstream(dir / "file") << "x";
  fs::create_directory(dir / "directory");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "gone", dir / "dangling");
  fs::create_symlink(dir / "file", dir / "link");

  const struct {
    const char* name;
    PathKind kind;
  } cases[] = {
      {"file", PathKind::kFile},           {"link", PathKind::kFile},
      {"directory", PathKind::kDirectory}, {"fifo", PathKind::kOther},
      {"dangling", PathKind::kNothing},    {"missing", PathKind::kNothing},
      {"file/below", PathKind::kNothing},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host_file_system().kind_of((dir / c.name).string()), c.kind) << c.name;
  }
  EXPECT_EQ(host_file_system().kind_of("/dev/zero"), PathKind::kOther);
}

}  // namespace
}  // namespace tolvane::platform
