// A whole conversion of an arbitrary tolvane.cfg and fastecho.cfg through
// the real files of a scratch directory. The configuration may name any
// path; the run is kept to relative names without "..", so it never
// touches a file outside that directory.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "driver/run.h"
#include "fuzz_pair.h"
#include "support/memory_file.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace tolvane;

// Every name the run uses is taken below root; absolute names and ".."
// are refused.
class ConfinedFileSystem : public platform::FileSystem {
 public:
  explicit ConfinedFileSystem(const fs::path& root) : root_(root.string() + "/") {}

  std::unique_ptr<platform::InputFile> open_input(const std::string& path) override {
    return allowed(path) ? host().open_input(root_ + path) : nullptr;
  }
  std::unique_ptr<platform::OutputFile> create_exclusive(const std::string& path) override {
    return allowed(path) ? host().create_exclusive(root_ + path) : nullptr;
  }
  bool exists(const std::string& path) override {
    return allowed(path) && host().exists(root_ + path);
  }
  bool rename(const std::string& from, const std::string& to) override {
    return allowed(from) && allowed(to) && host().rename(root_ + from, root_ + to);
  }
  bool remove(const std::string& path) override {
    return allowed(path) && host().remove(root_ + path);
  }
  bool sync_directory_of(const std::string&) override { return true; }
  platform::LockResult lock(const std::string& path, std::chrono::milliseconds) override {
    if (!allowed(path)) return platform::LockResult{};
    return host().lock(root_ + path, std::chrono::milliseconds(0));
  }
  bool rename_replaces() const override { return true; }

 private:
  static bool allowed(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    return path.find("..") == std::string::npos;
  }
  static platform::FileSystem& host() { return platform::host_file_system(); }

  std::string root_;
};

// One directory for the whole fuzzing run, gone when it ends.
class ScratchDirectory {
 public:
  ScratchDirectory()
      : path_(fs::temp_directory_path() / ("tolvane_fuzz_" + std::to_string(getpid()))) {
    fs::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzPair pair = fuzz::split_pair(data, size);
  static const ScratchDirectory scratch;
  const fs::path& dir = scratch.path();
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path(), ignored);
  testing::write_whole_file(dir / "tolvane.cfg", pair.config);
  testing::write_whole_file(dir / "fastecho.cfg", pair.fastecho);
  testing::write_whole_file(dir / "msgarea.ctl", "old");

  testing::StringSink out, err;
  platform::Console console{out, err};
  ConfinedFileSystem files(dir);
  const int exit_code = driver::run_conversion({"tolvane.cfg"}, console, files);
  // msgarea.new never survives a run, and only a successful run may have
  // replaced the earlier msgarea.ctl (wherever MAXPATH pointed).
  if (fs::exists(dir / "msgarea.new")) std::abort();
  if (exit_code != 0 && testing::read_whole_file(dir / "msgarea.ctl") != "old") std::abort();
  if (exit_code != 0 && err.text.empty()) std::abort();
  return 0;
}
