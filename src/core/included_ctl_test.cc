#include "core/included_ctl.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_file_system.h"

namespace tolvane::core {
namespace {

constexpr char kArea[] = "MsgArea A\nPath /m/a\nEnd MsgArea\n";

// Files that each include the next twice: the compiler would read the
// last one 2^24 times; each is read once here, what it brings counted
// each time.
TEST(IncludeGraph, ReadsEachFileOnceAndCountsWhatItBringsEachTime) {
  testing::MemoryFileSystem files;
  constexpr int kFiles = 25;
  for (int f = 1; f <= kFiles; ++f) {
    const std::string next = "f" + std::to_string(f + 1) + ".ctl";
    files.files["max\\f" + std::to_string(f) + ".ctl"] =
        std::string(kArea) + (f < kFiles ? "Include " + next + "\nInclude " + next + "\n" : "");
  }
  const maximus::CtlFile main = maximus::read_ctl_outline("Include f1.ctl\n");
  IncludeReader reader(files, "max", IncludeReading{});
  const IncludeGraph graph = reader.graph_of(main, "max\\msgarea.ctl");
  ASSERT_EQ(graph.nodes().size(), kFiles + 1u);
  EXPECT_EQ(graph.nodes()[0].areas, (std::uint64_t{1} << kFiles) - 1);
  EXPECT_EQ(graph.nodes()[1].named, (std::vector<std::size_t>{2, 2}));
}

// A chain of thousands, and a loop: followed without the program's stack,
// the loop's line naming no file.
TEST(IncludeGraph, FollowsLongChainsAndStopsAtLoops) {
  testing::MemoryFileSystem files;
  constexpr int kFiles = 15000;
  for (int f = 1; f <= kFiles; ++f) {
    files.files["max\\f" + std::to_string(f) + ".ctl"] =
        "Include f" + std::to_string(f < kFiles ? f + 1 : 1) + ".ctl\n" + kArea;
  }
  const maximus::CtlFile main = maximus::read_ctl_outline("Include f1.ctl\nInclude gone.ctl\n");
  IncludeReader reader(files, "max", IncludeReading{});
  const IncludeGraph graph = reader.graph_of(main, "max\\msgarea.ctl");
  ASSERT_EQ(graph.nodes().size(), kFiles + 2u);
  EXPECT_EQ(graph.nodes()[0].areas, std::uint64_t{kFiles});
  EXPECT_EQ(graph.nodes()[kFiles].named.front(), IncludeGraph::kLoop);
  const std::size_t gone = graph.nodes()[0].named[1];
  EXPECT_EQ(graph.nodes()[gone].file->state, IncludedCtl::State::kMissing);
}

}  // namespace
}  // namespace tolvane::core
