// A whole conversion of an arbitrary tolvane.cfg and fastecho.cfg, on files
// held in memory: the configuration may name any path, and none of the
// host's is touched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "driver/run.h"
#include "fuzz_pair.h"
#include "support/memory_file.h"
#include "support/memory_file_system.h"

namespace {

using namespace tolvane;

bool ends_with(const std::string& name, const std::string& end) {
  return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzPair pair = fuzz::split_pair(data, size);
  testing::MemoryFileSystem files;
  files.files["tolvane.cfg"] = pair.config;
  files.files["fastecho.cfg"] = pair.fastecho;
  files.files["msgarea.ctl"] = "old";
  const std::map<std::string, std::string> before = files.files;

  testing::StringSink out, err;
  platform::Console console{out, err};
  const int exit_code = driver::run_conversion({"tolvane.cfg"}, console, files);
  // No new file survives a run, and a failed one changes no file it found
  // (wherever MAXPATH pointed) and leaves no other but a lock file.
  for (const auto& [name, bytes] : files.files) {
    if (ends_with(name, "msgarea.new")) std::abort();
    if (exit_code == 0) continue;
    const auto found = before.find(name);
    if (found == before.end() ? !ends_with(name, "msgarea.lck") : found->second != bytes) {
      std::abort();
    }
  }
  if (exit_code != 0 && err.text.empty()) std::abort();
  return 0;
}
