/*
 * Runs a conversion into memory, so that the resulting text can be examined together with the
 * settings and areas it came from. Both compose, which reads files, and compose_text, which is
 * handed a text and an image, fill the inputs first and then share compose_read_inputs for the
 * second pass. During that pass an observer collects the definitions and an EntryLog collects the
 * entries, both into the same Composition. The remaining functions answer questions about the
 * result or word messages.
 */
#include "core/composition.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "conversion/area_file.h"
#include "platform/host_path.h"
#include "writer/division.h"

namespace tolvane::core {
namespace {

// Keeps every entry's layout where it lands in the composed text.
class EntryLog : public writer::EntryRecorder {
 public:
  EntryLog(const platform::StringSink& file, Composition& composition)
      : file_(file), composition_(composition) {}
  void entry_written(const fastecho::FeArea& area, const writer::EntryLayout& layout) override {
    // The definition's index is the number of definitions collected so far, because the observer
    // adds one only after its division is written: entries of the third division are recorded
    // while two are held, and get index 2. The area is kept by address, so it must outlive this
    // list.
    composition_.entries.push_back(ComposedEntry{file_.text.size(), layout, &area,
                                                 composition_.definitions.size()});
  }

 private:
  const platform::StringSink& file_;
  Composition& composition_;
};

}  // namespace

namespace {

// The converter's message for a definition error, as tolvane-check repeats
// it: no trace line for its first line end to close, and the line without
// its own line end, which would leave a blank line.
std::string repeated_message(const config::DefinitionError& error) {
  std::string line = error.text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // The message begins with a line end, which substr(1) drops; a line read as "abc\r\n" is thus
  // repeated as "Error in line: abc" with the error's own text directly below.
  return conversion::definition_error_message(line, error.code).substr(1);
}

// The second pass, from inputs read: every definition composed in memory,
// in room for room bytes.
int compose_read_inputs(std::size_t room, platform::Console& console,
                        Composition& composition) {
  conversion::ConversionInputs& inputs = composition.inputs;
  platform::NullSink quiet;
  platform::StringSink file;
  file.text.reserve(room);
  EntryLog entry_log(file, composition);
  // Passing an observer also makes the group reader collect the source lines, which it is not
  // asked for without one.
  const int result = conversion::compose_area_file(
      *inputs.config, inputs.globals, *inputs.image, file, quiet,
      [&composition](const config::GroupSettings& group, const config::GroupSourceLines& lines) {
        composition.definitions.push_back(Definition{group, lines});
      },
      &entry_log);
  if (result == conversion::kConfigUnreadable) {
    console.err.write(reading_failed(composition.config_name));
    return result;
  }
  if (result != config::kGroupRead) {
    // Taken while the reader still stands where the error stopped it; its line number and text are
    // not kept anywhere else.
    composition.group_error = {result, inputs.config->line_number(), inputs.config->line()};
    console.err.write(repeated_message(composition.group_error));
    return result;
  }
  // Reached only by a whole conversion: after a failure msgarea_ctl is left untouched, though
  // definitions and entries may already hold what came before the error.
  composition.msgarea_ctl = std::move(file.text);
  return 0;
}

}  // namespace

int compose(const std::string& config_name, platform::FileSystem& files,
            platform::Console& console, Composition& composition) {
  composition.config_name = config_name;
  // The converter's own warnings are its business; the check reports
  // what Maximus does with the result.
  platform::NullSink quiet;
  // The converter's error messages are held back here, so that they can be replaced by ones that
  // name the file concerned.
  platform::StringSink errors;
  platform::Console quiet_console{quiet, errors};
  conversion::ConversionInputs& inputs = composition.inputs;
  const int inputs_result =
      conversion::read_conversion_inputs(config_name, files, quiet_console, inputs);
  // A code of 0 means that no area block failed. The message is built anew from the recorded error
  // rather than taken from errors, which holds the converter's form with its extra line ends.
  if (inputs.globals.area_block_error.code != 0) {
    // An area block's error: a definition error, at its line.
    composition.group_error = inputs.globals.area_block_error;
    console.err.write(repeated_message(composition.group_error));
    return inputs_result;
  }
  if (inputs_result != conversion::kInputsRead) {
    // From the most to the least specific: a failed read names its file, a fastecho.cfg that
    // cannot be opened is named by path, and anything else, such as running out of memory, keeps
    // the converter's own words.
    if (!inputs.unreadable.empty()) {
      console.err.write(reading_failed(inputs.unreadable));
    } else {
      console.err.write(inputs_result == fastecho::kOpenFailed
                            ? opening_failed(inputs.fastecho_path)
                            : errors.text);
    }
    return inputs_result;
  }
  // The file in place is the best guess of the new one's size.
  return compose_read_inputs(
      room_for(files, platform::join_path(inputs.globals.maxpath, "msgarea.ctl")), console,
      composition);
}

int compose_text(const std::string& config_name, std::string config_text,
                 std::unique_ptr<fastecho::FastEchoImage> image, const std::string& fastecho_path,
                 platform::Console& console, Composition& composition, std::size_t room) {
  composition.config_name = config_name;
  conversion::ConversionInputs& inputs = composition.inputs;
  inputs.config_file = platform::memory_input_file(std::move(config_text));
  inputs.config = std::make_unique<platform::LineReader>(*inputs.config_file);
  platform::NullSink quiet;
  platform::Console quiet_console{quiet, console.err};
  const int globals_result = config::read_global_settings(
      *inputs.config, inputs.globals, quiet_console, &inputs.first_pass);
  if (globals_result != config::kGlobalsRead) return globals_result;
  inputs.fastecho_path = fastecho_path;
  inputs.image = std::move(image);
  // The first pass has moved the reader on, and the second must see the definitions from the
  // start.
  inputs.config->rewind();
  return compose_read_inputs(room, console, composition);
}

std::string opening_failed(const std::string& path) {
  return "Error opening " + platform::display_path(path) + "\n";
}

std::string reading_failed(const std::string& path) {
  return "Error reading " + platform::display_path(path) + "\n";
}

std::size_t room_for(platform::FileSystem& files, const std::string& path) {
  constexpr std::uint64_t kLargest = std::uint64_t{256} << 20;
  const auto size = files.size_of(path);
  // The limit is 256 MiB, itself included. The result is only a reservation, so 0 costs repeated
  // growth of the string but changes nothing in what is composed.
  return size && *size <= kLargest ? static_cast<std::size_t>(*size) : 0;
}

std::vector<const fastecho::FeArea*> entries_of(const Composition& composition,
                                                const Definition& definition) {
  // Asks the writer for the selection again instead of searching composition.entries, so it
  // depends on the definition's settings, the globals and the image alone.
  return writer::areas_with_entries(definition.group, composition.inputs.globals,
                                    *composition.inputs.image);
}

std::string base_name(const fastecho::FeArea& area) {
  switch (fastecho::message_base(area)) {
    case fastecho::kHudson: return "Hudson";
    case fastecho::kDotMsg: return "*.MSG";
    case fastecho::kSquish: return "Squish";
    case fastecho::kJam: return "JAM";
    case fastecho::kPassthrough: return "passthrough";
    default: return "base number " + std::to_string(fastecho::message_base(area));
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

}  // namespace tolvane::core
