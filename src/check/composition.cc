/*
 * Runs a conversion in memory, so that its msgarea.ctl can be checked together with the
 * definitions it came from. compose reads the inputs, writes the banner, then reads one group
 * block after another, writing its division and keeping a copy of the group. The small functions
 * below it sort areas by message base and name base and kind.
 */
#include "check/composition.h"

#include <utility>

#include "writer/banner.h"
#include "writer/division.h"

namespace tolvane::check {

int compose(const std::string& config_name, platform::FileSystem& files,
            platform::Console& console, Composition& composition) {
  composition.config_name = config_name;
  // The converter's own warnings are its business; the check reports
  // what Maximus does with the result.
  platform::NullSink quiet;
  // Ordinary output is dropped, while the error stream is still the caller's.
  platform::Console quiet_console{quiet, console.err};
  driver::ConversionInputs& inputs = composition.inputs;
  const int inputs_result =
      driver::read_conversion_inputs(config_name, files, quiet_console, inputs);
  if (inputs_result != 0) return inputs_result;

  platform::StringSink file;
  writer::write_banner(file);
  Definition definition{};
  definition.group.group_index = config::kNoGroupLetter;
  for (;;) {
    config::clear_group_settings(definition.group);
    const int result =
        config::read_group_block(*inputs.config, definition.group, &definition.lines);
    // The end of the configuration is the normal way out and must be tested before the error
    // branch, which takes every result but kGroupRead. msgarea_ctl is set only here; after an
    // error it is untouched, though definitions may already hold the groups read so far.
    if (result == config::kEndOfConfig) {
      composition.msgarea_ctl = std::move(file.text);
      return 0;
    }
    if (result != config::kGroupRead) {
      return driver::report_group_error(*inputs.config, result, console);
    }
    writer::write_division(definition.group, inputs.globals, *inputs.image, file, quiet);
    // Stores a copy, since the same definition is filled again in the next round.
    composition.definitions.push_back(definition);
  }
}

bool gets_entry(const fastecho::FeArea& area) {
  const int base = fastecho::message_base(area);
  return base == fastecho::kDotMsg || base == fastecho::kSquish;
}

// Not the opposite of gets_entry: a base that neither function lists is false in both, and
// base_name calls it "unknown".
bool is_unusable(const fastecho::FeArea& area) {
  const int base = fastecho::message_base(area);
  return base == fastecho::kHudson || base == fastecho::kJam ||
         base == fastecho::kPassthrough;
}

const char* base_name(const fastecho::FeArea& area) {
  switch (fastecho::message_base(area)) {
    case fastecho::kHudson: return "Hudson";
    case fastecho::kDotMsg: return "*.MSG";
    case fastecho::kSquish: return "Squish";
    case fastecho::kJam: return "JAM";
    case fastecho::kPassthrough: return "passthrough";
    default: return "unknown";
  }
}

const char* kind_name(const fastecho::FeArea& area) {
  switch (fastecho::area_kind(area)) {
    case fastecho::kEchomail: return "echomail";
    case fastecho::kNetmail: return "netmail";
    case fastecho::kLocal: return "local";
    default: return "unknown";
  }
}

}  // namespace tolvane::check
