#include "listing/listing_run.h"

#include "results/exit_codes.h"
#include "core/composition.h"
#include "config/global_settings.h"
#include "fastecho/fastecho_loader.h"
#include "listing/area_listing.h"
#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/line_reader.h"
#include "platform/text_sink.h"

namespace tolvane::listing {

std::unique_ptr<fastecho::FastEchoImage> load_image(platform::FileSystem& files,
                                                    const std::string& fastecho_path,
                                                    platform::Console& console) {
  // The image lives on the heap: its 4096 areas alone take over 700,000 bytes. make_unique also
  // zeroes it before the load.
  auto image = std::make_unique<fastecho::FastEchoImage>();
  platform::StringSink errors;
  bool read_failed = false;
  const int result =
      fastecho::load_fastecho_image(files, fastecho_path, *image, errors,
                                    fastecho::AreaRecords::kDecoded, &read_failed);
  if (result == fastecho::kImageLoaded) return image;
  // Tested first, so a failed read gets the reading message and the text collected in errors is
  // dropped.
  if (read_failed) {
    console.err.write(core::reading_failed(fastecho_path));
  } else {
    console.err.write(result == fastecho::kOpenFailed ? core::opening_failed(fastecho_path)
                                                      : errors.text);
  }
  return nullptr;
}

std::optional<std::string> default_fastecho_path(platform::FileSystem& files,
                                                 platform::Console& console) {
  const auto config_file = files.open_input("tolvane.cfg");
  if (!config_file) return "fastecho.cfg";
  platform::LineReader config(*config_file);
  platform::NullSink quiet;
  platform::Console quiet_console{quiet, quiet};
  config::GlobalSettings globals{};
  config::FirstPassRecord record;
  const int result = config::read_global_settings(config, globals, quiet_console, &record);
  // Checked ahead of result, so a read that broke off is reported and not taken for a
  // configuration without a FEPATH.
  if (config.failed()) {
    console.err.write(core::reading_failed("tolvane.cfg"));
    return std::nullopt;
  }
  if (result != config::kGlobalsRead || record.lines.fepath == 0) return "fastecho.cfg";
  return platform::join_path(globals.fepath, "fastecho.cfg");
}

int show_areas(platform::FileSystem& files, const std::string& fastecho_path, bool as_starter,
               platform::Console& console) {
  const auto image = load_image(files, fastecho_path, console);
  if (!image) return exit_codes::kInputsUnreadable;
  console.out.write(as_starter
                        ? starter_config(*image, fastecho_path, platform::host_path_rules())
                        : area_table(*image));
  return exit_codes::kClean;
}

}  // namespace tolvane::listing
