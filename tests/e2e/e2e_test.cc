// Runs the real tolvane binary on every case folder under cases/:
//   files/             copied into an empty run directory; a file
//                      fastecho.txt becomes the fastecho.cfg it describes
//   program            optional: "tolvane-check" runs the companion
//   args, stdin        optional: the arguments (one per line), the input
//   fsize_limit        optional: the largest file the run may write
//   broken_stdout      optional: standard output is a pipe nobody reads
//   expected/exit, expected/stdout, expected/stderr
//   expected/files/    what the run directory holds afterwards beyond (or
//                      instead of) the inputs; nothing else may appear
//   read_only          optional: files (one per line) made read-only
//   hold_open          optional: a file another process holds open without
//                      sharing it while the run goes on (Windows)
//   skip_on_windows, only_on_windows
//                      optional: why the case cannot run on, or matters
//                      only on, that host
// "@RUN_DIR@" in a tolvane.cfg and in the expected streams and files stands
// for the run directory as the host names it, "@RUN_DIR_DOS@" for it as an
// OS/2 FastEcho would name it: "C:" and backslashes. On a Windows host the
// expected streams and files are compared with CR LF line ends, and an
// expected file <name>.windows, where there is one, stands for <name>.
// With TOLVANE_E2E_RECORD=1 in the environment the expected/ folders are
// written from the actual run instead, to be reviewed before committing;
// with TOLVANE_E2E_RECORD=windows, under Wine, the Windows variants of the
// streams that differ.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_host.h"
#include "run_process.h"
#include "support/fastecho_fixture.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

std::optional<std::string> optional_file(const fs::path& path) {
  if (!fs::exists(path)) return std::nullopt;
  return read_whole_file(path);
}

// Every entry below root: directories, files with their bytes, links.
Snapshot snapshot(const fs::path& root) {
  Snapshot entries;
  if (!fs::exists(root)) return entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).generic_string();
    if (entry.is_symlink()) {
      entries[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else if (entry.is_directory()) {
      entries[name] = "<directory>";
    } else {
      entries[name] = read_whole_file(entry.path());
    }
  }
  return entries;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The run directory as an OS/2 or Windows program names it.
std::string dos_directory(const std::string& directory) {
  if (e2e_host_is_windows()) return host_directory(directory);
  std::string dos = "C:" + directory;
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

std::string with_run_dir(const std::string& text, const std::string& run_dir) {
  return replace_all(replace_all(text, "@RUN_DIR_DOS@", dos_directory(run_dir)), "@RUN_DIR@",
                     host_directory(run_dir));
}

void prepare_inputs(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / entry.path().lexically_relative(from);
    if (entry.is_symlink()) {
      fs::create_symlink(fs::read_symlink(entry.path()), target);
    } else if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (entry.path().filename() == "fastecho.txt") {
      write_whole_file(target.parent_path() / "fastecho.cfg",
                       fastecho_cfg_described_in(entry.path().string()));
    } else if (entry.path().filename() == "tolvane.cfg") {
      write_whole_file(target, with_run_dir(read_whole_file(entry.path()), to.string()));
    } else {
      fs::copy_file(entry.path(), target);
    }
  }
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(TOLVANE_CASES_DIR)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A case folder's name as a test name: letters, digits and '_'.
std::string test_name_of_case(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

const char kWindowsVariant[] = ".windows";

// What the host expects of a file of expected/: its own variant if it has one.
std::optional<std::string> expected_file(const fs::path& path, const std::string& run_dir) {
  std::optional<std::string> text;
  if (e2e_host_is_windows()) text = optional_file(path.string() + kWindowsVariant);
  if (!text) text = optional_file(path);
  if (!text) return std::nullopt;
  return host_text(with_run_dir(*text, run_dir));
}

// Records, under Wine, the Windows variant of each stream that differs
// from the case's own expectation (in LF, as the others are kept).
void record_windows_variants(const fs::path& expected_dir, const ProcessResult& result,
                             const std::string& run_dir) {
  const auto recorded = [&run_dir](std::string text) {
    text = replace_all(replace_all(text, dos_directory(run_dir), "@RUN_DIR_DOS@"),
                       host_directory(run_dir), "@RUN_DIR@");
    return replace_all(text, "\r\n", "\n");
  };
  const std::pair<const char*, std::string> streams[] = {
      {"exit", std::to_string(result.exit_code) + "\n"}, {"stdout", result.out},
      {"stderr", result.err}};
  for (const auto& [name, actual] : streams) {
    const fs::path base = expected_dir / name;
    const std::string expected =
        fs::exists(base) ? host_text(with_run_dir(read_whole_file(base), run_dir)) : "";
    const bool same = name == std::string("exit") ? std::stoi(expected.empty() ? "-1" : expected) ==
                                                        result.exit_code
                                                  : expected == actual;
    if (!same) write_whole_file(base.string() + kWindowsVariant, recorded(actual));
  }
}

// Records this host's expectations; the Windows variants stay as they are.
void record_expectations(const fs::path& expected_dir, const ProcessResult& result,
                         const Snapshot& after, const Snapshot& inputs,
                         const fs::path& run_dir) {
  if (fs::exists(expected_dir)) {
    for (const auto& entry : fs::directory_iterator(expected_dir)) {
      if (entry.path().extension() != kWindowsVariant) fs::remove_all(entry.path());
    }
  }
  fs::create_directories(expected_dir);
  const auto recorded = [&run_dir](const std::string& text) {
    return replace_all(replace_all(text, dos_directory(run_dir.string()), "@RUN_DIR_DOS@"),
                       host_directory(run_dir.string()), "@RUN_DIR@");
  };
  write_whole_file(expected_dir / "exit", std::to_string(result.exit_code) + "\n");
  if (!result.out.empty()) write_whole_file(expected_dir / "stdout", recorded(result.out));
  if (!result.err.empty()) write_whole_file(expected_dir / "stderr", recorded(result.err));
  for (const auto& [name, bytes] : after) {
    const auto input = inputs.find(name);
    if (input != inputs.end() && input->second == bytes) continue;
    const fs::path target = expected_dir / "files" / name;
    if (fs::is_directory(run_dir / name)) {
      fs::create_directories(target);
    } else {
      fs::create_directories(target.parent_path());
      write_whole_file(target, recorded(bytes));
    }
  }
}

class GoldenCase : public ::testing::TestWithParam<std::string> {};

// Holds a file open without sharing it, through the Windows helper, for as
// long as it lives.
class HeldOpen {
 public:
  HeldOpen(const std::string& helper, const std::string& file, const fs::path& run_dir)
      : process_(start_process(helper, {file}, run_dir.string(), held_options())) {
    // Wait until the helper says it holds the file.
    for (int tries = 0; tries < 600; ++tries) {
      if (read_whole_file(process_.out_path).find("held") != std::string::npos) return;
      ::usleep(50 * 1000);
    }
    ADD_FAILURE() << "the helper never held " << file;
  }
  ~HeldOpen() {
    ::kill(process_.pid, SIGKILL);
    wait_for(process_);
  }

 private:
  static ProcessOptions held_options() {
    ProcessOptions options;
    options.capture_name = ".holder";
    return options;
  }
  RunningProcess process_;
};

TEST_P(GoldenCase, MatchesExitStreamsAndFiles) {
  const fs::path case_dir = fs::path(TOLVANE_CASES_DIR) / GetParam();
  const bool windows = e2e_host_is_windows();
  if (const auto why = optional_file(case_dir / "skip_on_windows"); why && windows) {
    GTEST_SKIP() << "not on Windows: " << *why;
  }
  if (const auto why = optional_file(case_dir / "only_on_windows"); why && !windows) {
    GTEST_SKIP() << "only on Windows: " << *why;
  }
  const std::string hold_open_helper = e2e_setting("TOLVANE_E2E_HOLD_OPEN");
  if (fs::exists(case_dir / "hold_open") && hold_open_helper.empty()) {
    GTEST_SKIP() << "needs TOLVANE_E2E_HOLD_OPEN, the helper that holds a file open";
  }
  const fs::path run_dir =
      fs::temp_directory_path() / ("tolvane_e2e_" + GetParam());
  fs::remove_all(run_dir);
  fs::create_directories(run_dir);
  if (fs::exists(case_dir / "files")) prepare_inputs(case_dir / "files", run_dir);

  const Snapshot inputs = snapshot(run_dir);
  Snapshot expected_files = inputs;
  for (const auto& [name, bytes] : snapshot(case_dir / "expected" / "files")) {
    // A file kept in CR LF is a copy of bytes the case gave: the same on
    // every host.
    const bool copied_bytes = bytes.find("\r\n") != std::string::npos;
    expected_files[name] = bytes == "<directory>" || copied_bytes
                               ? bytes
                               : host_text(with_run_dir(bytes, run_dir.string()));
  }
  const std::vector<std::string> read_only =
      lines_of(optional_file(case_dir / "read_only").value_or(""));
  for (const std::string& name : read_only) {
    fs::permissions(run_dir / name, fs::perms::owner_write | fs::perms::group_write |
                                        fs::perms::others_write,
                    fs::perm_options::remove);
  }
  ProcessOptions options;
  options.stdin_text = optional_file(case_dir / "stdin").value_or("");
  if (const auto limit = optional_file(case_dir / "fsize_limit")) {
    options.file_size_limit = std::stoull(*limit);
  }
  options.broken_stdout = fs::exists(case_dir / "broken_stdout");

  std::optional<HeldOpen> held;
  if (const auto file = optional_file(case_dir / "hold_open")) {
    held.emplace(hold_open_helper, lines_of(*file).at(0), run_dir);
  }
  const bool companion =
      optional_file(case_dir / "program").value_or("").rfind("tolvane-check", 0) == 0;
  const ProcessResult result = run_process(
      companion ? e2e_check_binary() : e2e_binary(),
      lines_of(optional_file(case_dir / "args").value_or("")), run_dir.string(), options);
  held.reset();
  for (const std::string& name : read_only) {
    fs::permissions(run_dir / name, fs::perms::owner_write, fs::perm_options::add);
  }

  if (const char* record = std::getenv("TOLVANE_E2E_RECORD");
      record != nullptr && std::string(record) == "windows" && windows) {
    record_windows_variants(case_dir / "expected", result, run_dir.string());
    return;
  }
  if (const char* record = std::getenv("TOLVANE_E2E_RECORD");
      record != nullptr && std::string(record) == "1") {
    record_expectations(case_dir / "expected", result, snapshot(run_dir),
                        inputs, run_dir);
    return;
  }

  const fs::path expected = case_dir / "expected";
  EXPECT_EQ(result.exit_code,
            std::stoi(expected_file(expected / "exit", run_dir.string()).value_or("")));
  EXPECT_EQ(result.out, expected_file(expected / "stdout", run_dir.string()).value_or(""));
  EXPECT_EQ(result.err, expected_file(expected / "stderr", run_dir.string()).value_or(""));
  const Snapshot actual_files = snapshot(run_dir);
  for (const auto& [name, bytes] : expected_files) {
    const auto found = actual_files.find(name);
    if (found == actual_files.end()) {
      ADD_FAILURE() << name << " is missing";
    } else {
      EXPECT_EQ(found->second, bytes) << "in " << name;
    }
  }
  for (const auto& [name, bytes] : actual_files) {
    EXPECT_TRUE(expected_files.count(name)) << name << " should not be there";
  }
  if (!HasFailure()) fs::remove_all(run_dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, ::testing::ValuesIn(case_names()), test_name_of_case);

// The files of a kind below root, by their path from it.
std::vector<std::string> files_named(const fs::path& root, const std::string& name) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().filename() == name) {
      found.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// How many files of a name stand below root; a FastEcho description
// counts as the fastecho.cfg made from it.
std::size_t count_named(const fs::path& root, const std::string& name) {
  if (!fs::exists(root)) return 0;
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string file = entry.path().filename().string();
    const bool counts = file == name || (name == "fastecho.cfg" && file == "fastecho.txt");
    if (counts && !entry.is_symlink() && entry.is_regular_file()) ++count;
  }
  return count;
}

// The cases a round trip applies to: a conversion that succeeds and writes
// one msgarea.ctl from one fastecho.cfg.
std::vector<std::string> adoptable_case_names() {
  std::vector<std::string> names;
  for (const std::string& name : case_names()) {
    const fs::path case_dir = fs::path(TOLVANE_CASES_DIR) / name;
    const std::string exit = optional_file(case_dir / "expected" / "exit").value_or("");
    const bool converts = !optional_file(case_dir / "program") && exit == "0\n" &&
                          !fs::exists(case_dir / "hold_open") &&
                          !fs::exists(case_dir / "read_only");
    // A msgarea.ctl that is a link stays one: the snapshot shows its target.
    const bool linked = fs::is_symlink(case_dir / "files" / "max" / "msgarea.ctl");
    const std::size_t ctl_files =
        count_named(case_dir / "expected" / "files", "msgarea.ctl") + (linked ? 1 : 0);
    if (converts && ctl_files == 1 &&
        count_named(case_dir / "files", "fastecho.cfg") == 1) {
      names.push_back(name);
    }
  }
  return names;
}

// Every case that converts, adopted: tolvane-check --adopt on the
// msgarea.ctl it wrote gives a tolvane.cfg that writes it again, byte for
// byte, from the same fastecho.cfg.
class AdoptRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(AdoptRoundTrip, WritesTheSameFileAgain) {
  const fs::path case_dir = fs::path(TOLVANE_CASES_DIR) / GetParam();
  if (const auto why = optional_file(case_dir / "skip_on_windows"); why && e2e_host_is_windows()) {
    GTEST_SKIP() << "not on Windows: " << *why;
  }
  // Named as the golden case's run directory, which a tolvane.cfg may name.
  const fs::path first =
      fs::temp_directory_path() / "tolvane_adopt" / ("tolvane_e2e_" + GetParam());
  const fs::path again =
      fs::temp_directory_path() / "tolvane_adopt_again" / ("tolvane_e2e_" + GetParam());
  fs::remove_all(first);
  fs::remove_all(again);
  fs::create_directories(first);
  if (fs::exists(case_dir / "files")) prepare_inputs(case_dir / "files", first);
  ProcessOptions options;
  options.stdin_text = optional_file(case_dir / "stdin").value_or("");
  const ProcessResult converted =
      run_process(e2e_binary(), lines_of(optional_file(case_dir / "args").value_or("")),
                  first.string(), options);
  ASSERT_EQ(converted.exit_code, 0) << converted.err;
  const std::vector<std::string> ctl = files_named(first, "msgarea.ctl");
  const std::vector<std::string> fastecho = files_named(first, "fastecho.cfg");
  ASSERT_EQ(ctl.size(), 1u);
  ASSERT_EQ(fastecho.size(), 1u);

  const ProcessResult adopted = run_process(e2e_check_binary(), {"--adopt", ctl[0], fastecho[0]},
                                            first.string(), ProcessOptions());
  EXPECT_EQ(adopted.exit_code, 0) << adopted.out << adopted.err;
  fs::create_directories((again / fastecho[0]).parent_path());
  fs::copy_file(first / fastecho[0], again / fastecho[0]);
  fs::create_directories((again / ctl[0]).parent_path());
  write_whole_file(again / "tolvane.cfg", adopted.out);
  const ProcessResult reconverted = run_process(e2e_binary(), {}, again.string(), ProcessOptions());
  ASSERT_EQ(reconverted.exit_code, 0) << reconverted.err << adopted.out;
  EXPECT_EQ(read_whole_file(again / ctl[0]), read_whole_file(first / ctl[0])) << adopted.out;
  if (!HasFailure()) {
    fs::remove_all(first);
    fs::remove_all(again);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdoptRoundTrip, ::testing::ValuesIn(adoptable_case_names()),
                         test_name_of_case);

// The example of the README, as the build prepares it; turning on one of
// its commented settings gives the second expected file.
class BundledExample : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(run_dir_);
    fs::create_directories(run_dir_ / "fe");
    fs::create_directories(run_dir_ / "max");
    write_whole_file(run_dir_ / "fe" / "fastecho.cfg",
                     fastecho_cfg_described_in((examples_ / "fastecho.txt").string()));
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(run_dir_);
  }

  void expect_conversion(const std::string& config, const char* expected_ctl) {
    write_whole_file(run_dir_ / "tolvane.cfg", config);
    const ProcessResult result =
        run_process(e2e_binary(), {}, run_dir_.string(), ProcessOptions{});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, host_text(read_whole_file(examples_ / "expected" / "stdout")));
    EXPECT_EQ(read_whole_file(run_dir_ / "max" / "msgarea.ctl"),
              host_text(read_whole_file(examples_ / "expected" / expected_ctl)));
  }

  // The run's msgarea.ctl adopted, the example's tolvane.cfg being the one
  // that finds fastecho.cfg, and the proposal converted in its place.
  void expect_adopted_again(const char* expected_ctl) {
    const ProcessResult adopted = run_process(e2e_check_binary(), {"--adopt", "max/msgarea.ctl"},
                                              run_dir_.string(), ProcessOptions{});
    EXPECT_EQ(adopted.exit_code, 0) << adopted.out;
    EXPECT_EQ(adopted.err, host_text("tolvane-check: 3 divisions and 8 areas adopted, nothing "
                                     "left over\n"));
    fs::remove(run_dir_ / "max" / "msgarea.ctl");
    expect_conversion(adopted.out, expected_ctl);
  }

  const fs::path examples_{TOLVANE_EXAMPLES_DIR};
  // One directory per test: ctest runs them at once.
  const fs::path run_dir_ =
      fs::temp_directory_path() /
      ("tolvane_e2e_example_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  const std::string config_ = read_whole_file(examples_ / "tolvane.cfg");
};

TEST_F(BundledExample, ConvertsAsDocumented) { expect_conversion(config_, "msgarea.ctl"); }

TEST_F(BundledExample, IsAdoptedBackFromItsOutput) {
  expect_conversion(config_, "msgarea.ctl");
  expect_adopted_again("msgarea.ctl");
}

TEST_F(BundledExample, TakesFastEchosOriginLinesWhenAsked) {
  const std::string commented = "\n; FEORIGIN yes\n";
  const std::size_t at = config_.find(commented);
  ASSERT_NE(at, std::string::npos);
  std::string config = config_;
  config.replace(at, commented.size(), "\nFEORIGIN yes\n");
  expect_conversion(config, "msgarea_feorigin.ctl");
  expect_adopted_again("msgarea_feorigin.ctl");
}

}  // namespace
}  // namespace tolvane::testing
