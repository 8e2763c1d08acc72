#include "driver/run.h"

#include <chrono>
#include <memory>
#include <utility>

#include "config/global_settings.h"
#include "config/group_reader.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_loader.h"
#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/line_reader.h"
#include "platform/replacement_file.h"
#include "writer/banner.h"
#include "writer/division.h"

namespace tolvane::driver {
namespace {

// How long a run waits for another one working on the same msgarea.ctl.
constexpr std::chrono::seconds kLockWait{60};

// The second pass: one division per group definition, until the end of the
// configuration or the first definition error.
int convert_group_definitions(platform::LineReader& config,
                              const config::GlobalSettings& globals,
                              const fastecho::FastEchoImage& image,
                              platform::ReplacementFile& area_file,
                              platform::Console& console) {
  config::GroupSettings group{};
  group.group_index = config::kNoGroupLetter;
  for (;;) {
    config::clear_group_settings(group);
    const int result = config::read_group_block(config, group);
    if (result == config::kGroupRead) {
      writer::write_division(group, globals, image, area_file, console.out);
      continue;
    }
    if (result == config::kEndOfConfig) {
      if (area_file.commit()) return kSuccess;
      console.err.write("Error writing msgarea.ctl\n");
      return kAreaFileWriteFailed;
    }
    console.err.write(std::string("\nError in line: ") + config.line() + "\n");
    console.err.write(config::group_error_message(result));
    return kGroupErrorBase + result;
  }
}

}  // namespace

int run_conversion(const std::vector<std::string>& arguments,
                   platform::Console& console, platform::FileSystem& files) {
  config::GlobalSettings globals{};
  if (arguments.size() > 1) {
    console.err.write("Usage:\ntolvane [<configfile>]\n");
    return kUsage;
  }
  const std::string config_name =
      arguments.empty() ? "tolvane.cfg" : arguments.front();

  const std::unique_ptr<platform::InputFile> config_file =
      files.open_input(config_name);
  if (!config_file) {
    console.err.write("error opening configfile: " + config_name + "\n");
    return kConfigOpenFailed;
  }
  platform::LineReader config(*config_file);
  const int globals_result = config::read_global_settings(config, globals, console);
  if (globals_result != config::kGlobalsRead) return globals_result;

  const std::string fastecho_path =
      platform::join_path(globals.fepath, "fastecho.cfg");
  platform::ReplacementNames area_file_names{
      platform::join_path(globals.maxpath, "msgarea.new"),
      platform::join_path(globals.maxpath, "msgarea.ctl"),
      platform::join_path(globals.maxpath, "msgarea.bak")};
  const std::string lock_path = platform::join_path(globals.maxpath, "msgarea.lck");

  // Over half a megabyte: kept off the stack.
  const auto image = std::make_unique<fastecho::FastEchoImage>();
  const int load_result =
      fastecho::load_fastecho_image(files, fastecho_path, *image, console.err);
  if (load_result != fastecho::kImageLoaded) return load_result;

  if (!config.rewind()) {
    console.err.write("Error during seeking to the start of tolvane.cfg\n");
    return kConfigRewindFailed;
  }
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
  writer::write_banner(*area_file);
  return convert_group_definitions(config, globals, *image, *area_file, console);
}

}  // namespace tolvane::driver
