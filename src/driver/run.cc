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
#include "writer/banner.h"

namespace tolvane::driver {
namespace {

// How long a run waits for another one working on the same msgarea.ctl.
constexpr std::chrono::seconds kLockWait{60};
// How often a run follows a MAXPATH that was edited while it waited.
constexpr int kLockAttempts = 4;

// Text held back up to a bound: the warnings of a configuration of
// millions of unknown lines are not held whole.
class BoundedSink : public platform::TextSink {
 public:
  static constexpr std::size_t kLimit = std::size_t{1} << 20;

  void write(std::string_view piece) override {
    overflowed = overflowed || text.size() + piece.size() > kLimit;
    if (!overflowed) text.append(piece);
  }

  std::string text;
  bool overflowed = false;
};

// The console output of one reading of the inputs, held back until it is
// known to be the reading the run goes on with.
struct HeldConsole {
  BoundedSink out;
  BoundedSink err;
  platform::Console console{out, err};

  // Shows what was held. Where it was too much to hold, the inputs are read
  // again straight onto the console and that reading is the one that
  // counts: its result, the inputs it gives.
  int show_on(platform::Console& shown, int result, const std::string& config_name,
              platform::FileSystem& files, conversion::ConversionInputs& inputs,
              fastecho::AreaRecords records = fastecho::AreaRecords::kDecoded) const {
    if (out.overflowed || err.overflowed) {
      inputs = conversion::ConversionInputs();
      return conversion::read_conversion_inputs(config_name, files, shown, inputs, records);
    }
    if (!out.text.empty()) shown.out.write(out.text);
    if (!err.text.empty()) shown.err.write(err.text);
    return result;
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
    int result = conversion::read_conversion_inputs(config_name, files, reading.console, inputs);
    bool maxpath_kept = maxpath == inputs.globals.maxpath;
    if (result != conversion::kInputsRead || (settled && maxpath_kept) ||
        attempt == kLockAttempts) {
      result = reading.show_on(console, result, config_name, files, inputs);
      maxpath_kept = maxpath_kept && maxpath == inputs.globals.maxpath;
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

// The second pass into the new file, moved into place where it is whole.
int write_area_file(platform::ReplacementFile& area_file, conversion::ConversionInputs& inputs,
                    const std::string& config_name, platform::Console& console) {
  const int result = conversion::compose_area_file(*inputs.config, inputs.globals,
                                                   *inputs.image, area_file, console.out);
  if (result == conversion::kConfigUnreadable) {
    console.err.write(conversion::config_read_failed(config_name));
    return exit_codes::kConfigUnreadable;
  }
  if (result != config::kGroupRead) {
    conversion::report_group_error(*inputs.config, result, console);
    return exit_codes::kDefinitionErrorBase + result;
  }
  if (area_file.commit()) return kSuccess;
  console.err.write("Error writing msgarea.ctl\n");
  return kAreaFileWriteFailed;
}

// A msgarea.ctl tolvane did not write, copied beside it before it is
// replaced, under a name no copy has yet; false where it cannot be.
bool keep_hand_made_file(const platform::HeldSite& held, platform::Console& console) {
  const std::string start = held.first_bytes(64);
  if (start.empty() || writer::begins_with_banner(start)) return true;
  std::vector<std::string> names = {"msgarea.hnd"};
  for (char n = '2'; n <= '9'; ++n) names.push_back(std::string("msgarea.hn") + n);
  const std::optional<std::string> kept = held.keep_copy(names);
  if (!kept) return false;
  console.out.write("\nmsgarea.ctl was not written by tolvane: kept as " + *kept);
  return true;
}

// The message of a run that cannot begin its file.
std::string site_failure_message(platform::SiteState state) {
  return std::string(state == platform::SiteState::kLockUnopenable
                         ? conversion::kLockUnopenable
                         : conversion::kAreaFileUnopenable) + "\n";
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
    int result = conversion::read_conversion_inputs(config_name, files, first_look.console,
                                                    looked_at, fastecho::AreaRecords::kCounted);
    if (result != conversion::kInputsRead) {
      result = first_look.show_on(console, result, config_name, files, looked_at,
                                  fastecho::AreaRecords::kCounted);
      if (result != conversion::kInputsRead) return result;
    }
    maxpath = looked_at.globals.maxpath;
  }
  conversion::ConversionInputs inputs;
  std::unique_ptr<platform::HeldSite> held;
  platform::SiteState state = platform::SiteState::kHeld;
  // Out of memory before the new file is begun is a file that could not be
  // begun; after, one that could not be written.
  const int inputs_result = conversion::within_memory(
      [&] {
        return read_inputs_under_lock(config_name, files, console, maxpath, inputs, held, state);
      },
      kAreaFileCreateFailed, console);
  if (inputs_result != conversion::kInputsRead) return inputs_result;

  // Written beside the file replaced and moved over it only after a whole run.
  std::unique_ptr<platform::ReplacementFile> area_file;
  const int created = conversion::within_memory(
      [&]() -> int {
        if (held && inputs.globals.keep_hand_made && !keep_hand_made_file(*held, console)) {
          console.err.write(std::string(conversion::kHandMadeCopyUnopenable) + "\n");
          return kAreaFileCreateFailed;
        }
        area_file = held ? held->create_new_file() : nullptr;
        if (area_file) return kSuccess;
        console.err.write(held ? std::string(conversion::kAreaFileUnopenable) + "\n"
                               : site_failure_message(state));
        return kAreaFileCreateFailed;
      },
      kAreaFileCreateFailed, console);
  if (created != kSuccess) return created;
  return conversion::within_memory(
      [&] { return write_area_file(*area_file, inputs, config_name, console); },
      kAreaFileWriteFailed, console);
}

}  // namespace tolvane::driver
