/*
 * Gathers what a conversion needs before it writes: the configuration is opened and read once for
 * its global settings, the FastEcho tables are loaded from the directory those settings name, and
 * the configuration is rewound. The first failure ends the sequence and its number is the result.
 * What was read stays in ConversionInputs, which owns the open file, the reader on it and the
 * image.
 */
#include "conversion/inputs.h"

#include "conversion/area_file.h"
#include "fastecho/fastecho_loader.h"
#include "platform/host_path.h"

namespace tolvane::conversion {

std::string config_read_failed(const std::string& config_name) {
  return "error reading configfile: " + platform::with_controls_shown(config_name) + "\n";
}

namespace {

int read_config(const std::string& config_name, platform::FileSystem& files,
                platform::Console& console, ConversionInputs& inputs) {
  inputs.config_file = files.open_input(config_name);
  if (!inputs.config_file) {
    console.err.write("error opening configfile: " + platform::with_controls_shown(config_name) +
                      "\n");
    return kConfigOpenFailed;
  }
  // The reader works on config_file, so that file must stay in inputs as long as the reader is
  // used.
  inputs.config = std::make_unique<platform::LineReader>(*inputs.config_file);
  const int globals_result = config::read_global_settings(
      *inputs.config, inputs.globals, console, &inputs.first_pass);
  inputs.byte_order_mark = inputs.config->skipped_byte_order_mark();
  // A read that failed is no end of the file: the settings would be cut.
  if (inputs.config->failed()) {
    inputs.unreadable = config_name;
    console.err.write(config_read_failed(config_name));
    return kConfigReadFailed;
  }
  if (globals_result == config::kAreaBlockFailed) {
    // An area block's error is a definition's: reported and numbered so.
    const config::DefinitionError& error = inputs.globals.area_block_error;
    report_definition_error(error.text, error.code, console);
    // An error code of 3, for example, gives kDefinitionErrorBase + 3.
    return kDefinitionErrorBase + error.code;
  }
  if (globals_result != config::kGlobalsRead) return globals_result;
  return kInputsRead;
}

int load_fastecho(platform::FileSystem& files, platform::Console& console,
                  ConversionInputs& inputs, fastecho::AreaRecords records) {
  inputs.fastecho_path = platform::join_path(inputs.globals.fepath, "fastecho.cfg");
  // Over half a megabyte: kept off the stack.
  inputs.image = std::make_unique<fastecho::FastEchoImage>();
  bool fastecho_read_failed = false;
  const int load_result =
      fastecho::load_fastecho_image(files, inputs.fastecho_path, *inputs.image, console.err,
                                    records, &fastecho_read_failed);
  // Set only where the loader says that a read failed; for its other failures the result alone
  // tells the cause.
  if (fastecho_read_failed) inputs.unreadable = inputs.fastecho_path;
  return load_result;
}

}  // namespace

int read_conversion_inputs(const std::string& config_name, platform::FileSystem& files,
                           platform::Console& console, ConversionInputs& inputs,
                           fastecho::AreaRecords records) {
  // Each step has its own guard, so running out of memory is reported with the code of the input
  // being read at the time.
  const int config_result = within_memory(
      [&] { return read_config(config_name, files, console, inputs); }, kConfigReadFailed,
      console);
  if (config_result != kInputsRead) return config_result;
  const int load_result = within_memory(
      [&] { return load_fastecho(files, console, inputs, records); }, fastecho::kReadFailed,
      console);
  if (load_result != fastecho::kImageLoaded) return load_result;

  // The first pass has moved the reader on; the second has to begin at the first line again.
  if (!inputs.config->rewind()) {
    console.err.write("Error during seeking to the start of tolvane.cfg\n");
    return kConfigRewindFailed;
  }
  return kInputsRead;
}

}  // namespace tolvane::conversion
