// The bundled example's whole conversion, with each file operation of the
// run made to fail in turn, and each read made short: every fault ends with
// its own exit code and message, msgarea.ctl either as it was or complete
// and new, and no msgarea.new behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "driver/run.h"
#include "support/fastecho_fixture.h"
#include "support/memory_file.h"
#include "support/memory_file_system.h"
#include "support/scratch_directory.h"
#include "support/test_files.h"

namespace tolvane::driver {
namespace {

namespace fs = std::filesystem;
using testing::FaultInjector;
using testing::FileOperation;

using testing::read_whole_file;
using testing::write_whole_file;

const fs::path kExamples(TOLVANE_EXAMPLES_DIR);
const char kOld[] = "% the sysop's earlier msgarea.ctl\n";

struct Expected {
  int exit_code;
  std::string message;
};
// A query that fails (what a path is, where a link leads) may end the run
// with the fault it stands for, or be taken as the host's "cannot tell":
// either way the old file stays or the new one is whole, and a run that
// fails says why.
constexpr int kAnyOutcome = -2;

// Whether the input opened or read at operation n of the log is the
// configuration: the inputs are read twice, before and after the lock (the
// configuration, then fastecho.cfg), and the configuration's second pass
// follows the creation of the new file.
bool is_config_operation(const std::vector<FileOperation>& log, std::size_t n) {
  const auto before = log.begin() + static_cast<std::ptrdiff_t>(n - 1);
  const auto last_open = std::find(std::make_reverse_iterator(before), log.rend(),
                                   FileOperation::kOpenInput);
  const auto last_create =
      std::find(std::make_reverse_iterator(before), log.rend(), FileOperation::kCreate);
  if (log[n - 1] == FileOperation::kRead && last_create < last_open) return true;
  const auto open = log[n - 1] == FileOperation::kOpenInput ? before : last_open.base() - 1;
  return std::count(log.begin(), open, FileOperation::kOpenInput) % 2 == 0;
}

// What a fault at operation n of the log must end with.
Expected expected_for(const std::vector<FileOperation>& log, std::size_t n,
                      const std::string& config_name) {
  switch (log[n - 1]) {
    case FileOperation::kOpenInput:
      if (is_config_operation(log, n)) {
        return {1, "error opening configfile: " + config_name + "\n"};
      }
      return {3, "Error opening fastecho.cfg\n"};
    case FileOperation::kRead:  // no end of the file: nothing from it is trusted
      if (is_config_operation(log, n)) {
        return {1, "error reading configfile: " + config_name + "\n"};
      }
      return {4, "Error reading fastecho.cfg\n"};
    case FileOperation::kLock:  // the lock file cannot be opened
      return {12, "Error opening msgarea.lck\n"};
    case FileOperation::kCreate:
      return {12, "Error opening msgarea.ctl\n"};
    case FileOperation::kWrite:
    case FileOperation::kSync:
    case FileOperation::kClose:
    case FileOperation::kRename:
      return {11, "Error writing msgarea.ctl\n"};
    case FileOperation::kRemove:         // of a stale file, or of the old one
    case FileOperation::kSyncDirectory:  // once the new file is in place
      return {0, ""};
    case FileOperation::kQuery:
      return {kAnyOutcome, ""};
  }
  return {-1, "?"};
}

// Where the run's files are, and how to read them after the run.
class Host {
 public:
  virtual ~Host() = default;
  virtual platform::FileSystem& files() = 0;
  virtual std::string config_name() = 0;
  virtual bool exists(const std::string& name) = 0;  // below MAXPATH
  virtual std::string contents(const std::string& name) = 0;
};

// Longer than one buffer of the line reader, so that a read fails inside it.
std::string example_config() {
  return read_whole_file(kExamples / "tolvane.cfg") + "\n" +
         std::string(8 * 1024, ';') + "\n";
}
std::string example_fastecho() {
  return testing::fastecho_cfg_described_in((kExamples / "fastecho.txt").string());
}

// The host's own files in a fresh directory.
class DiskHost : public Host {
 public:
  DiskHost() {
    fs::create_directories(dir_ / "fe");
    fs::create_directories(dir_ / "max");
    write_whole_file(dir_ / "tolvane.cfg",
                     example_config() + "\nFEPATH " + (dir_ / "fe").string() +
                         "\nMAXPATH " + (dir_ / "max").string() + "\n");
    write_whole_file(dir_ / "fe" / "fastecho.cfg", example_fastecho());
    write_whole_file(dir_ / "max" / "msgarea.ctl", kOld);
  }

  platform::FileSystem& files() override { return platform::host_file_system(); }
  std::string config_name() override { return (dir_ / "tolvane.cfg").string(); }
  bool exists(const std::string& name) override { return fs::exists(dir_ / "max" / name); }
  std::string contents(const std::string& name) override {
    return read_whole_file(dir_ / "max" / name);
  }

 private:
  // One after the other, each made afresh under the same name.
  testing::ScratchDirectory scratch_{"faults"};
  const fs::path dir_ = scratch_.path();
};

// Files in memory on a host whose rename cannot replace a file (OS/2).
class NoReplaceHost : public Host {
 public:
  NoReplaceHost() : files_(false) {
    files_.files["tolvane.cfg"] = example_config();
    files_.files["fe\\fastecho.cfg"] = example_fastecho();
    files_.files["max\\msgarea.ctl"] = kOld;
  }
  platform::FileSystem& files() override { return files_; }
  std::string config_name() override { return "tolvane.cfg"; }
  bool exists(const std::string& name) override {
    return files_.exists("max\\" + name);
  }
  std::string contents(const std::string& name) override {
    return files_.files["max\\" + name];
  }

 private:
  testing::MemoryFileSystem files_;
};

struct Run {
  int exit_code;
  std::string out;
  std::string err;
};

Run convert(Host& host, FaultInjector& injector) {
  testing::StringSink out;
  testing::StringSink err;
  platform::Console console{out, err};
  const int exit_code = run_conversion({host.config_name()}, console, injector);
  return {exit_code, out.text, err.text};
}

template <typename MakeHost>
void check_every_fault(MakeHost make_host, testing::FaultKind kind = testing::FaultKind::kError) {
  const std::string expected_ctl = read_whole_file(kExamples / "expected" / "msgarea.ctl");
  const std::string expected_out = read_whole_file(kExamples / "expected" / "stdout");
  std::vector<FileOperation> log;
  {
    auto host = make_host(0);
    FaultInjector counter(host->files());
    const Run clean = convert(*host, counter);
    ASSERT_EQ(clean.exit_code, 0) << clean.err;
    ASSERT_EQ(host->contents("msgarea.ctl"), expected_ctl);
    log = counter.log();
  }
  ASSERT_GT(log.size(), 8u);
  ASSERT_GT(std::count(log.begin(), log.end(), FileOperation::kRead), 8);
  const bool short_reads = kind == testing::FaultKind::kShortRead;
  const bool out_of_memory = kind == testing::FaultKind::kOutOfMemory;
  for (std::size_t n = 1; n <= log.size(); ++n) {
    const FileOperation operation = log[n - 1];
    if (short_reads && operation != FileOperation::kRead) continue;
    if (out_of_memory && operation != FileOperation::kOpenInput &&
        operation != FileOperation::kCreate && operation != FileOperation::kLock) {
      continue;
    }
    auto host = make_host(n);
    FaultInjector injector(host->files(), n, kind);
    const Run run = convert(*host, injector);
    // A short read is no fault: the reader reads on. Out of memory ends
    // the step it strikes, with that step's code.
    Expected expected = short_reads ? Expected{0, ""} : expected_for(log, n, host->config_name());
    if (out_of_memory) {
      const int step = operation != FileOperation::kOpenInput ? 12
                       : is_config_operation(log, n)            ? 1
                                                                : 4;
      expected = {step, "Error - out of memory\n"};
    }
    const std::string where = "fault at operation " + std::to_string(n) + " (" +
                              testing::operation_name(log[n - 1]) + ")";
    if (expected.exit_code == kAnyOutcome) {
      EXPECT_EQ(run.exit_code == 0, run.err.empty()) << where << ": " << run.err;
    } else {
      EXPECT_EQ(run.exit_code, expected.exit_code) << where;
      EXPECT_EQ(run.err, expected.message) << where;
    }
    EXPECT_EQ(host->contents("msgarea.ctl"), run.exit_code == 0 ? expected_ctl : kOld)
        << where;
    if (run.exit_code == 0) {
      EXPECT_EQ(run.out, expected_out) << where;
    }
    EXPECT_FALSE(host->exists("msgarea.new")) << where;
  }
}

TEST(EveryFault, OnTheHostFileSystem) {
  check_every_fault([](std::size_t) {
    return std::make_unique<DiskHost>();
  });
}

TEST(EveryFault, ShortReadsOnTheHostFileSystem) {
  check_every_fault([](std::size_t) { return std::make_unique<DiskHost>(); },
                    testing::FaultKind::kShortRead);
}

TEST(EveryFault, OutOfMemoryOnTheHostFileSystem) {
  check_every_fault([](std::size_t) { return std::make_unique<DiskHost>(); },
                    testing::FaultKind::kOutOfMemory);
}

// MAXPATH leads through a link of the BBS user's, which he turns from his
// own directory to a directory of root's between two steps of a root run:
// at whatever step he turns it, no step of the run reaches root's
// directory, and his own gets a whole file or none.
TEST(EveryFault, ALinkTurnedAtAnyStepLeadsNoStepElsewhere) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run against a link of another user";
  constexpr uid_t kNobody = 65534;
  const std::string expected_ctl = read_whole_file(kExamples / "expected" / "msgarea.ctl");
  const char kRoots[] = "% root's own\n";
  struct Race {
    testing::ScratchDirectory scratch{"race"};
    fs::path dir = scratch.path();
    Race(const char* roots) {
      fs::create_directories(dir / "fe");
      fs::create_directories(dir / "bbs" / "own");
      fs::create_directories(dir / "root-only");
      fs::permissions(dir / "root-only", fs::perms::owner_all);
      write_whole_file(dir / "root-only" / "msgarea.ctl", roots);
      fs::permissions(dir / "root-only" / "msgarea.ctl",
                      fs::perms::owner_read | fs::perms::owner_write);
      for (const char* mine : {"bbs", "bbs/own"}) {
        EXPECT_EQ(::chown((dir / mine).c_str(), kNobody, kNobody), 0);
      }
      turn_to("own");
      write_whole_file(dir / "tolvane.cfg", example_config() + "\nFEPATH " + (dir / "fe").string() +
                                                "\nMAXPATH " + (dir / "bbs" / "max").string() + "\n");
      write_whole_file(dir / "fe" / "fastecho.cfg", example_fastecho());
    }
    // As the BBS user would: a new link of his put over the old in one step.
    void turn_to(const fs::path& to) {
      const fs::path turned = dir / "bbs" / "max.new";
      fs::remove(turned);
      fs::create_symlink(to, turned);
      EXPECT_EQ(::lchown(turned.c_str(), kNobody, kNobody), 0);
      fs::rename(turned, dir / "bbs" / "max");
    }
  };
  std::size_t operations = 0;
  {
    Race race(kRoots);
    FaultInjector counter(platform::host_file_system());
    testing::StringSink out, err;
    platform::Console console{out, err};
    ASSERT_EQ(run_conversion({(race.dir / "tolvane.cfg").string()}, console, counter), 0)
        << err.text;
    operations = counter.operations();
  }
  for (std::size_t turn_at = 1; turn_at <= operations; ++turn_at) {
    Race race(kRoots);
    FaultInjector injector(platform::host_file_system());
    std::size_t seen = 0;
    injector.after_each = [&](FileOperation) {
      if (++seen == turn_at) race.turn_to(race.dir / "root-only");
    };
    testing::StringSink out, err;
    platform::Console console{out, err};
    const int exit_code =
        run_conversion({(race.dir / "tolvane.cfg").string()}, console, injector);
    const std::string where = "link turned after operation " + std::to_string(turn_at);
    EXPECT_TRUE(exit_code == 0 || exit_code == 12) << where << ": " << exit_code << " " << err.text;
    EXPECT_EQ(read_whole_file(race.dir / "root-only" / "msgarea.ctl"), kRoots) << where;
    std::size_t in_root_only = 0;
    for (const auto& entry : fs::directory_iterator(race.dir / "root-only")) {
      (void)entry;
      ++in_root_only;
    }
    EXPECT_EQ(in_root_only, 1u) << where;
    const fs::path own = race.dir / "bbs" / "own" / "msgarea.ctl";
    if (exit_code == 0) {
      EXPECT_EQ(read_whole_file(own), expected_ctl) << where;
    }
    EXPECT_FALSE(fs::exists(race.dir / "bbs" / "own" / "msgarea.new")) << where;
  }
}

TEST(EveryFault, WhereRenameCannotReplace) {
  check_every_fault([](std::size_t) { return std::make_unique<NoReplaceHost>(); });
}

}  // namespace
}  // namespace tolvane::driver
