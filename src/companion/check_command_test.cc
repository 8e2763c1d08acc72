// Every mode of tolvane-check on the bundled example, with each read of its
// inputs made to fail in turn: a read that fails is never taken for the
// end of a file, whichever file and wherever in it.
#include "companion/check_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/fastecho_fixture.h"
#include "support/memory_file.h"
#include "support/memory_file_system.h"
#include "support/scratch_directory.h"
#include "support/test_files.h"

namespace tolvane::companion {
namespace {

namespace fs = std::filesystem;
using testing::FaultInjector;
using testing::FileOperation;

const fs::path kExamples(TOLVANE_EXAMPLES_DIR);

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the command in this process with both output streams caught in strings, so that a test can
// compare them whole.
Outcome run_with(FaultInjector& files, const std::vector<std::string>& arguments) {
  testing::StringSink out;
  testing::StringSink err;
  platform::Console console{out, err};
  const int status = run_check_command(arguments, console, files);
  return {status, out.text, err.text};
}

TEST(CheckCommand, EveryModeEndsWith3WhereAReadFails) {
  testing::ScratchDirectory scratch("check_reads");
  const fs::path dir = scratch.path();
  fs::create_directories(dir / "fe");
  fs::create_directories(dir / "max");
  const std::string config = dir.string() + "/tolvane.cfg";
  const std::string fastecho = dir.string() + "/fe/fastecho.cfg";
  const std::string ctl = dir.string() + "/max/msgarea.ctl";
  const std::string included = dir.string() + "/max/local.ctl";
  const std::string access = dir.string() + "/max/access.ctl";
  // Longer than a buffer of the line reader; a msgarea.ctl a run would
  // change; an Include both files have, and an access.ctl.
  testing::write_whole_file(config, testing::read_whole_file(kExamples / "tolvane.cfg") +
                                        std::string(9000, ';') + "\nFEPATH " + dir.string() +
                                        "/fe\nMAXPATH " + dir.string() +
                                        "/max\nINCLUDE local.ctl\n");
  testing::write_whole_file(
      fastecho, testing::fastecho_cfg_described_in((kExamples / "fastecho.txt").string()));
  testing::write_whole_file(ctl, "% kept by hand\n" +
                                     testing::read_whole_file(kExamples / "expected" /
                                                              "msgarea.ctl") +
                                     "\nInclude local.ctl\n");
  testing::write_whole_file(included, "MsgArea LOCAL\nPath /m/local\nEnd\n");
  testing::write_whole_file(access, "Access Normal\n Level 20\nEnd Access\n");
  const std::set<std::string> named = {
      "Error reading " + config + "\n", "Error reading " + fastecho + "\n",
      "Error reading " + ctl + "\n", "Error reading " + included + "\n",
      "Error reading " + access + "\n"};
  const std::vector<std::vector<std::string>> modes = {
      {config}, {"--changes", config}, {"--ctl", ctl}, {"--areas", fastecho},
      {"--starter", fastecho}, {"--adopt", ctl, fastecho}};
  std::size_t queries = 0;
  for (const std::vector<std::string>& mode : modes) {
    FaultInjector counter(platform::host_file_system());
    const Outcome clean = run_with(counter, mode);
    ASSERT_NE(clean.status, 3) << mode[0] << ": " << clean.err;
    // Runs the mode again with each operation of a kind made to fail.
    const auto each_failing = [&](FileOperation kind, testing::FaultKind how, const auto& check) {
      std::size_t made = 0;
      for (std::size_t n = 1; n <= counter.log().size(); ++n) {
        if (counter.log()[n - 1] != kind) continue;
        ++made;
        FaultInjector injector(platform::host_file_system(), n, how);
        check(run_with(injector, mode),
              mode[0] + ", " + testing::operation_name(kind) + " at operation " + std::to_string(n));
      }
      return made;
    };
    const std::size_t reads = each_failing(
        FileOperation::kRead, testing::FaultKind::kError,
        [&](const Outcome& failed, const std::string& where) {
          EXPECT_EQ(failed.status, 3) << where;
          EXPECT_EQ(named.count(failed.err), 1u) << where << ": " << failed.err;
          EXPECT_EQ(failed.out, "") << where;
        });
    EXPECT_GE(reads, 2u) << mode[0];
    // A query that fails (what a path is, a file's size, a directory's
    // names) is the host's "cannot tell": a finding or a failure that says
    // why, never a crash or a silent end.
    queries += each_failing(
        FileOperation::kQuery, testing::FaultKind::kError,
        [](const Outcome& failed, const std::string& where) {
          EXPECT_TRUE(failed.status >= 0 && failed.status <= 5) << where << ": " << failed.status;
          if (failed.status == 3) {
            EXPECT_NE(failed.err, "") << where;
          }
        });
    each_failing(FileOperation::kOpenInput, testing::FaultKind::kOutOfMemory,
                 [](const Outcome& failed, const std::string& where) {
                   EXPECT_EQ(failed.status, 3) << where;
                   // The converter's own message where its reading ran out, else this one's.
                   EXPECT_TRUE(failed.err == "tolvane-check: out of memory\n" ||
                               failed.err == "Error - out of memory\n")
                       << where << ": " << failed.err;
                 });
  }
  EXPECT_GT(queries, 10u);
}

// A kept file whose write or close fails is not left behind half made:
// the sysop would take it for the divisions it keeps.
TEST(CheckCommand, KeepLeavesNoHalfFileWhereItsWriteFails) {
  testing::ScratchDirectory scratch("keep_fails");
  const fs::path dir = scratch.path();
  fs::copy(fs::path(TOLVANE_E2E_CASES_DIR) / "adopt_keep" / "files", dir,
           fs::copy_options::recursive);
  testing::write_whole_file(dir / "fe" / "fastecho.cfg",
                            testing::fastecho_cfg_described_in((dir / "fe" / "fastecho.txt").string()));
  const fs::path kept = dir / "kept.ctl";
  const std::vector<std::string> mode = {"--adopt", (dir / "max" / "msgarea.ctl").string(),
                                         (dir / "fe" / "fastecho.cfg").string(), "--keep",
                                         kept.string()};
  FaultInjector counter(platform::host_file_system());
  ASSERT_NE(run_with(counter, mode).status, 3);
  ASSERT_TRUE(fs::exists(kept));
  std::size_t failed = 0;
  for (std::size_t n = 1; n <= counter.log().size(); ++n) {
    const FileOperation kind = counter.log()[n - 1];
    if (kind != FileOperation::kWrite && kind != FileOperation::kClose) continue;
    fs::remove(kept);
    FaultInjector injector(platform::host_file_system(), n);
    const Outcome outcome = run_with(injector, mode);
    EXPECT_EQ(outcome.status, 3) << testing::operation_name(kind) << " at " << n;
    EXPECT_FALSE(fs::exists(kept)) << testing::operation_name(kind) << " at " << n;
    ++failed;
  }
  EXPECT_GE(failed, 2u);
}

// --keep makes its file in the directory it checked, and follows a link on
// the way only as a run would: not one of the BBS user's into a directory
// of root's.
TEST(CheckCommand, KeepFollowsALinkOnlyAsARunDoes) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to meet a link of another user";
  constexpr uid_t kNobody = 65534;
  testing::ScratchDirectory scratch("keep_link");
  const fs::path dir = scratch.path();
  const fs::path cases = fs::path(TOLVANE_E2E_CASES_DIR) / "adopt_keep" / "files";
  fs::copy(cases, dir, fs::copy_options::recursive);
  testing::write_whole_file(dir / "fe" / "fastecho.cfg",
                            testing::fastecho_cfg_described_in((dir / "fe" / "fastecho.txt").string()));
  fs::create_directories(dir / "bbs");
  fs::create_directories(dir / "root-only");
  fs::permissions(dir / "root-only", fs::perms::owner_all);
  ASSERT_EQ(::chown((dir / "bbs").c_str(), kNobody, kNobody), 0);
  fs::create_symlink(dir / "root-only", dir / "bbs" / "max");
  ASSERT_EQ(::lchown((dir / "bbs" / "max").c_str(), kNobody, kNobody), 0);
  FaultInjector files(platform::host_file_system());
  const Outcome refused = run_with(files, {"--adopt", (dir / "max" / "msgarea.ctl").string(),
                                           (dir / "fe" / "fastecho.cfg").string(), "--keep",
                                           (dir / "bbs" / "max" / "local.ctl").string()});
  EXPECT_EQ(refused.status, 3);
  EXPECT_NE(refused.err.find("leads through the link " + (dir / "bbs" / "max").string() +
                             ", which belongs to nobody"),
            std::string::npos)
      << refused.err;
  EXPECT_TRUE(fs::is_empty(dir / "root-only"));
}

// A root run reads an included file only where msgarea.ctl's owner could:
// a file only root may read is told as unopenable, with why, and nothing
// of it is shown.
TEST(CheckCommand, ARootCheckShowsNothingOfAFileTheOwnerMayNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to read as another user";
  constexpr uid_t kNobody = 65534;
  testing::ScratchDirectory scratch("withheld");
  const fs::path dir = scratch.path();
  fs::permissions(dir, fs::perms::all);
  const fs::path secret = dir / "secret";
  testing::write_whole_file(secret, "root:the-hash:19000::::::\n");
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path ctl = dir / "msgarea.ctl";
  testing::write_whole_file(ctl, "Include " + secret.string() + "\n");
  ASSERT_EQ(::chown(ctl.c_str(), kNobody, kNobody), 0);
  FaultInjector files(platform::host_file_system());
  const Outcome checked = run_with(files, {"--ctl", ctl.string()});
  EXPECT_EQ(checked.out.find("the-hash"), std::string::npos) << checked.out;
  EXPECT_NE(checked.out.find("include-unopenable"), std::string::npos) << checked.out;
  EXPECT_NE(checked.out.find("nobody, who owns msgarea.ctl, may not read it"), std::string::npos)
      << checked.out;
  // The owner's own file is read as any other.
  ASSERT_EQ(::chown(secret.c_str(), kNobody, kNobody), 0);
  const Outcome read = run_with(files, {"--ctl", ctl.string()});
  EXPECT_NE(read.out.find("the-hash"), std::string::npos) << read.out;
}

}  // namespace
}  // namespace tolvane::companion
