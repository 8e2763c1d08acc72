#include "driver/run.h"

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "config/group_reader.h"
#include "conversion/area_file.h"
#include "conversion/inputs.h"
#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/replacement_file.h"

namespace tolvane::driver {
namespace {

// How long a run waits for another one working on the same msgarea.ctl.
constexpr std::chrono::seconds kLockWait{60};
// How often a run follows a MAXPATH that was edited while it waited.
constexpr int kLockAttempts = 4;

// The console output of one reading of the inputs, held back until it is
// known to be the reading the run goes on with.
struct HeldConsole {
  platform::StringSink out;
  platform::StringSink err;
  platform::Console console{out, err};

  void show_on(platform::Console& shown) const {
    if (!out.text.empty()) shown.out.write(out.text);
    if (!err.text.empty()) shown.err.write(err.text);
  }
};

std::unique_ptr<platform::FileLock> lock_area_files(platform::FileSystem& files,
                                                    const std::string& maxpath) {
  return files.lock(platform::join_path(maxpath, "msgarea.lck"), kLockWait);
}

// Where the new file is written and what it replaces. msgarea.ctl may be a
// link to the sysop's real file: that file is replaced and the link stays.
// Nothing when the link leads nowhere.
std::optional<platform::ReplacementNames> area_file_names(platform::FileSystem& files,
                                                          const std::string& maxpath) {
  const std::string area_file = platform::join_path(maxpath, "msgarea.ctl");
  const std::optional<std::string> target = files.final_target(area_file);
  if (!target) return std::nullopt;
  if (*target == area_file) {
    return platform::ReplacementNames{platform::join_path(maxpath, "msgarea.new"), area_file,
                                      platform::join_path(maxpath, "msgarea.bak")};
  }
  return platform::ReplacementNames{*target + ".new", *target, *target + ".bak"};
}

// Takes the lock of the files in maxpath, then reads the inputs the run
// writes from, so that of runs waiting for each other the last one writes
// the newest inputs. A MAXPATH edited during the wait is followed, a few
// times at most: the lock held guards another directory. lock stays empty
// when it cannot be had for the MAXPATH read. Returns the reading's result,
// its messages shown once.
int read_inputs_under_lock(const std::string& config_name, platform::FileSystem& files,
                           platform::Console& console, std::string& maxpath,
                           conversion::ConversionInputs& inputs,
                           std::unique_ptr<platform::FileLock>& lock) {
  for (int attempt = 1;; ++attempt) {
    lock = lock_area_files(files, maxpath);
    inputs = conversion::ConversionInputs();
    HeldConsole reading;
    const int result =
        conversion::read_conversion_inputs(config_name, files, reading.console, inputs);
    const bool maxpath_kept = maxpath == inputs.globals.maxpath;
    if (result != conversion::kInputsRead || !lock || maxpath_kept ||
        attempt == kLockAttempts) {
      reading.show_on(console);
      if (!maxpath_kept) lock.reset();
      return result;
    }
    lock.reset();
    maxpath = inputs.globals.maxpath;
  }
}

}  // namespace

int run_conversion(const std::vector<std::string>& arguments,
                   platform::Console& console, platform::FileSystem& files) {
  if (arguments.size() > 1) {
    console.err.write("Usage:\ntolvane [<configfile>]\n");
    return kUsage;
  }
  const std::string config_name =
      arguments.empty() ? "tolvane.cfg" : arguments.front();

  // A first look finds MAXPATH, and ends a run whose inputs fail without
  // touching the lock.
  std::string maxpath;
  {
    HeldConsole first_look;
    conversion::ConversionInputs looked_at;
    const int result =
        conversion::read_conversion_inputs(config_name, files, first_look.console, looked_at,
                                           fastecho::AreaRecords::kCounted);
    if (result != conversion::kInputsRead) {
      first_look.show_on(console);
      return result;
    }
    maxpath = looked_at.globals.maxpath;
  }
  conversion::ConversionInputs inputs;
  std::unique_ptr<platform::FileLock> lock;
  const int inputs_result =
      read_inputs_under_lock(config_name, files, console, maxpath, inputs, lock);
  if (inputs_result != conversion::kInputsRead) return inputs_result;

  const std::optional<platform::ReplacementNames> names =
      lock ? area_file_names(files, maxpath) : std::nullopt;
  // Written beside msgarea.ctl and moved over it only after a whole run.
  const std::unique_ptr<platform::ReplacementFile> area_file =
      names ? platform::ReplacementFile::create(files, *names) : nullptr;
  if (!area_file) {
    console.err.write("Error opening msgarea.ctl\n");
    return kAreaFileCreateFailed;
  }
  const int result = conversion::compose_area_file(*inputs.config, inputs.globals,
                                                   *inputs.image, *area_file, console.out);
  if (result != config::kGroupRead) {
    conversion::report_group_error(*inputs.config, result, console);
    return kGroupErrorBase + result;
  }
  if (area_file->commit()) return kSuccess;
  console.err.write("Error writing msgarea.ctl\n");
  return kAreaFileWriteFailed;
}

}  // namespace tolvane::driver
