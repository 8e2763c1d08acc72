/*
 * Turns the group definitions of a configuration into the text of an area file, one division after
 * another, and words the error that stops it. Each round of compose_area_file reads one block,
 * writes what it stands for and reports it to the observer. The reader must stand at the start of
 * the configuration, with the global settings and the FastEcho image already loaded.
 */
#include "conversion/area_file.h"

#include <string>

#include "writer/banner.h"
#include "writer/division.h"

namespace tolvane::conversion {

int compose_area_file(platform::LineReader& config, const config::GlobalSettings& globals,
                      const fastecho::FastEchoImage& image, platform::TextSink& file,
                      platform::TextSink& trace, const DefinitionObserver& observer,
                      writer::EntryRecorder* recorder) {
  writer::write_banner(file);
  config::GroupSettings group{};
  group.group_index = config::kNoGroupLetter;
  config::GroupSourceLines lines;
  std::string include;
  for (;;) {
    config::clear_group_settings(group);
    const int result =
        config::read_group_block(config, group, observer ? &lines : nullptr, &include);
    // Checked first: a block cut by the failure may read as a whole one.
    if (config.failed()) return kConfigUnreadable;
    if (result == config::kIncludeLine) {
      // Maximus's compiler reads the hand-kept file in its place.
      file.write(writer::include_line(include));
      continue;
    }
    // The end of the configuration comes back as kGroupRead, so a caller has one value to test for
    // a whole conversion.
    if (result == config::kEndOfConfig) return config::kGroupRead;
    if (result != config::kGroupRead) return result;
    writer::write_division(group, globals, image, file, trace, recorder);
    // Called after the division is written, so an observer that counts definitions still holds the
    // current one's index while its entries are being recorded.
    if (observer) observer(group, lines);
  }
}

void report_group_error(const platform::LineReader& config, int result,
                        platform::Console& console) {
  report_definition_error(config.line(), result, console);
}

void report_definition_error(const std::string& line, int result, platform::Console& console) {
  console.err.write(definition_error_message(line, result));
}

std::string definition_error_message(const std::string& line, int result) {
  return "\nError in line: " + line + "\n" + config::group_error_message(result);
}

}  // namespace tolvane::conversion
