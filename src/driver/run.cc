#include "driver/run.h"

#include <chrono>
#include <memory>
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

}  // namespace

int run_conversion(const std::vector<std::string>& arguments,
                   platform::Console& console, platform::FileSystem& files) {
  if (arguments.size() > 1) {
    console.err.write("Usage:\ntolvane [<configfile>]\n");
    return kUsage;
  }
  const std::string config_name =
      arguments.empty() ? "tolvane.cfg" : arguments.front();
  conversion::ConversionInputs inputs;
  const int inputs_result =
      conversion::read_conversion_inputs(config_name, files, console, inputs);
  if (inputs_result != conversion::kInputsRead) return inputs_result;

  platform::ReplacementNames area_file_names{
      platform::join_path(inputs.globals.maxpath, "msgarea.new"),
      platform::join_path(inputs.globals.maxpath, "msgarea.ctl"),
      platform::join_path(inputs.globals.maxpath, "msgarea.bak")};
  const std::string lock_path =
      platform::join_path(inputs.globals.maxpath, "msgarea.lck");
  // One run at a time works on msgarea.new and msgarea.ctl; the lock is
  // released after the area file is done with.
  const std::unique_ptr<platform::FileLock> lock = files.lock(lock_path, kLockWait);
  // Written beside msgarea.ctl and moved over it only after a whole run.
  const std::unique_ptr<platform::ReplacementFile> area_file =
      lock ? platform::ReplacementFile::create(files, std::move(area_file_names))
           : nullptr;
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
