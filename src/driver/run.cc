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
#include "platform/replacement_site.h"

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

// Takes the lock of the file msgarea.ctl in maxpath leads to, then reads
// the inputs the run writes from, so that of runs waiting for each other
// the last one writes the newest inputs. A MAXPATH edited during the wait,
// or a msgarea.ctl turned to another file, is followed a few times at
// most: the lock held guards another file. held stays empty when the lock
// cannot be had; state says why. Returns the reading's result, its
// messages shown once.
int read_inputs_under_lock(const std::string& config_name, platform::FileSystem& files,
                           platform::Console& console, std::string& maxpath,
                           conversion::ConversionInputs& inputs,
                           std::unique_ptr<platform::HeldSite>& held, platform::SiteState& state) {
  for (int attempt = 1;; ++attempt) {
    state = platform::HeldSite::take(files, maxpath, conversion::kAreaFileNames, kLockWait, held);
    const bool locked = state == platform::SiteState::kHeld;
    const bool settled = locked || state != platform::SiteState::kMoved;
    inputs = conversion::ConversionInputs();
    HeldConsole reading;
    const int result =
        conversion::read_conversion_inputs(config_name, files, reading.console, inputs);
    const bool maxpath_kept = maxpath == inputs.globals.maxpath;
    if (result != conversion::kInputsRead || (settled && maxpath_kept) ||
        attempt == kLockAttempts) {
      reading.show_on(console);
      if (!maxpath_kept || !locked) {
        held.reset();
        if (state == platform::SiteState::kHeld || state == platform::SiteState::kMoved) {
          state = platform::SiteState::kLockHeldElsewhere;  // never settled
        }
      }
      return result;
    }
    held.reset();
    maxpath = inputs.globals.maxpath;
  }
}

// The message of a run that cannot begin its file.
const char* site_failure_message(platform::SiteState state) {
  return state == platform::SiteState::kLockUnopenable ? "Error opening msgarea.lck\n"
                                                       : "Error opening msgarea.ctl\n";
}

}  // namespace

int run_conversion(const std::vector<std::string>& arguments,
                   platform::Console& console, platform::FileSystem& files) {
  if (arguments.size() > 1) {
    console.err.write(kUsageText);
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
  std::unique_ptr<platform::HeldSite> held;
  platform::SiteState state = platform::SiteState::kHeld;
  const int inputs_result =
      read_inputs_under_lock(config_name, files, console, maxpath, inputs, held, state);
  if (inputs_result != conversion::kInputsRead) return inputs_result;

  // Written beside the file replaced and moved over it only after a whole run.
  const std::unique_ptr<platform::ReplacementFile> area_file =
      held ? held->create_new_file(files) : nullptr;
  if (!area_file) {
    console.err.write(held ? "Error opening msgarea.ctl\n" : site_failure_message(state));
    return kAreaFileCreateFailed;
  }
  const int result = conversion::compose_area_file(*inputs.config, inputs.globals,
                                                   *inputs.image, *area_file, console.out);
  if (result == conversion::kConfigUnreadable) {
    console.err.write(conversion::config_read_failed(config_name));
    return kConfigReadFailed;
  }
  if (result != config::kGroupRead) {
    conversion::report_group_error(*inputs.config, result, console);
    return kGroupErrorBase + result;
  }
  if (area_file->commit()) return kSuccess;
  console.err.write("Error writing msgarea.ctl\n");
  return kAreaFileWriteFailed;
}

}  // namespace tolvane::driver
