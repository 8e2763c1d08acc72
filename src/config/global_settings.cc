/*
 * Runs the first pass over the configuration: every line read is normalised and then judged by
 * whether an fegroup block is open. Outside a block the global keywords are stored in
 * GlobalSettings; inside one, lines are only recognised, since the group reader takes their values
 * later. The in_block flag carries that state from line to line and is switched by the two take
 * functions. Area blocks are the exception, as read_area_block consumes their lines from the same
 * reader. A verdict of kNotTaken leads to a warning and the pass goes on, while kLineError stops
 * it.
 */
#include "config/global_settings.h"

#include <cstring>
#include <string>

#include "config/block_keywords.h"
#include "config/config_line.h"
#include "config/group_reader.h"

namespace tolvane::config {
namespace {

// kLineError: the line ends the run.
enum class LineVerdict { kTaken, kNotTaken, kLineError };

// Ties a directory keyword to the field and the source line it sets, so that FEPATH and MAXPATH
// share one loop and its rule for empty values.
struct DirectoryKeyword {
  const char* keyword;
  char* field;
  int* source_line;
};

// "FEORIGIN yes" or "FEORIGIN no"; any other value is not taken and leaves
// the setting as it was.
LineVerdict take_feorigin(const char* line, GlobalSettings& settings, int line_number,
                          GlobalSourceLines& source_lines) {
  char value[kLineCapacity];
  if (extract_keyword_value(line, "FEORIGIN", value, kLineCapacity - 1) != kValueStored) {
    return LineVerdict::kNotTaken;
  }
  const std::optional<bool> answer = yes_or_no(value);
  if (!answer) return LineVerdict::kNotTaken;
  settings.feorigin = *answer;
  source_lines.feorigin = line_number;
  return LineVerdict::kTaken;
}

// A PATHMAP that cannot be taken would leave paths unmapped that the sysop
// wants mapped: it ends the run like an empty FEPATH.
LineVerdict take_path_mapping(const char* line, GlobalSettings& settings, int line_number,
                              GlobalSourceLines& source_lines) {
  char value[kDirectoryLimit + 1];
  if (extract_keyword_value(line, "PATHMAP", value, kDirectoryLimit) != kValueStored ||
      settings.path_mapping_count == kPathMappingCapacity) {
    // A full table is an error even for a well-formed mapping, because dropping it would leave
    // that path unmapped.
    return LineVerdict::kLineError;
  }
  const std::size_t index = settings.path_mapping_count;
  if (!parse_path_mapping(value, settings.path_mappings[index])) return LineVerdict::kLineError;
  source_lines.path_mappings[index] = line_number;
  // Counted only after parse_path_mapping succeeded, so a refused mapping never falls within the
  // first path_mapping_count entries.
  ++settings.path_mapping_count;
  return LineVerdict::kTaken;
}

LineVerdict take_outside_block(const char* line, GlobalSettings& settings,
                               bool& in_block, int line_number,
                               GlobalSourceLines& source_lines) {
  // An empty ORIGIN value clears the origin but still draws the warning.
  const int origin = extract_keyword_value(line, "ORIGIN", settings.origin,
                                           kGlobalOriginLimit);
  // An empty ORIGIN is recorded too, since that line is the one that left the origin empty.
  if (origin != kKeywordMismatch) source_lines.origin = line_number;
  if (origin == kValueStored) return LineVerdict::kTaken;
  const DirectoryKeyword directories[] = {
      {"FEPATH", settings.fepath, &source_lines.fepath},
      {"MAXPATH", settings.maxpath, &source_lines.maxpath}};
  for (const DirectoryKeyword& directory : directories) {
    const int result = extract_keyword_value(line, directory.keyword,
                                             directory.field, kDirectoryLimit);
    // An empty directory ends the run at once; a mismatch merely lets the loop try the next
    // keyword.
    if (result == kValueEmpty) return LineVerdict::kLineError;
    if (result == kValueStored) {
      *directory.source_line = line_number;
      return LineVerdict::kTaken;
    }
  }
  if (matches_keyword(line, "FEORIGIN")) {
    return take_feorigin(line, settings, line_number, source_lines);
  }
  if (matches_keyword(line, "PATHMAP")) {
    return take_path_mapping(line, settings, line_number, source_lines);
  }
  if (matches_keyword(line, kKeepHandMadeKeyword)) {
    settings.keep_hand_made = true;
    source_lines.keep_hand_made = line_number;
    return LineVerdict::kTaken;
  }
  if (begins_word(line, kIncludeKeyword)) {
    const char* file = keyword_value(line, kIncludeKeyword);
    if (*file == '\0') return LineVerdict::kLineError;
    // The file name is only noted here, not opened; includes and source_lines.includes grow
    // together, so equal indexes belong to the same line.
    settings.includes.emplace_back(file);
    source_lines.includes.push_back(line_number);
    return LineVerdict::kTaken;
  }
  // A one-line definition is complete in itself and opens no block, so in_block stays false. Its
  // fields are not checked in this pass.
  if (matches_keyword(line, "group")) return LineVerdict::kTaken;
  if (matches_keyword(line, "fegroup")) {
    in_block = true;
    return LineVerdict::kTaken;
  }
  return LineVerdict::kNotTaken;
}

LineVerdict take_inside_block(const char* line, bool& in_block) {
  // Only the keyword counts here: a bad value draws no warning in this pass, as apply_block_line
  // in the group reader judges it.
  if (block_keyword_of(line) != BlockKeyword::kNone) return LineVerdict::kTaken;
  // The block ends where the group reader ends it; text behind the end
  // is passed over, with its warning.
  if (equal_ignoring_case(line, kBlockEnd, kBlockEndLength)) {
    in_block = false;
    return line[kBlockEndLength] == '\0' ? LineVerdict::kTaken : LineVerdict::kNotTaken;
  }
  return LineVerdict::kNotTaken;
}

}  // namespace

// The settings must come in zeroed: path_mapping_count is used as an index before anything here
// sets it, and values the text doesn't mention stay as they were.
int read_global_settings(platform::LineReader& reader, GlobalSettings& settings,
                         platform::Console& console, FirstPassRecord* record) {
  FirstPassRecord unused;
  FirstPassRecord& kept = record != nullptr ? *record : unused;
  GlobalSourceLines& lines = kept.lines;
  bool in_block = false;
  char line[kLineCapacity];
  while (reader.read_line()) {
    note_nul_line(reader, record != nullptr ? &kept.nul_lines : nullptr);
    normalize_line(reader.line(), line);
    // A block inside a block: its lines would be the group's.
    if (in_block && begins_area_block(line)) {
      settings.area_block_error = {kAreaInsideGroup, reader.line_number(), reader.line()};
      return kAreaBlockFailed;
    }
    if (!in_block && begins_area_block(line)) {
      AreaSettings block;
      // Copied before read_area_block moves the reader on. A block without its end is noticed only
      // at the end of the text, so that error is reported with the header and its line, other
      // errors with the line the reader stands on.
      const std::string header = reader.line();
      const int error = read_area_block(reader, line, settings.areas, block,
                                        record != nullptr ? &kept.nul_lines : nullptr);
      if (error != kGroupRead) {
        const bool at_end = error == kAreaWithoutEnd;
        settings.area_block_error = {error, at_end ? block.lines.block : reader.line_number(),
                                     at_end ? header : std::string(reader.line())};
        return kAreaBlockFailed;
      }
      settings.areas.add(std::move(block));
      continue;
    }
    // Kept from before the verdict, because take_inside_block may clear in_block. For "end fegroup
    // A" in an open block this is true and in_block is false afterwards, which gives ends_block; a
    // stray "end fegroup" finds no open block and gives false.
    const bool block_was_open = in_block;
    const LineVerdict verdict = in_block
                                    ? take_inside_block(line, in_block)
                                    : take_outside_block(line, settings, in_block,
                                                         reader.line_number(), lines);
    if (verdict == LineVerdict::kLineError) {
      console.err.write(std::string("Error in tolvane.cfg - line:") + line);
      return kGlobalLineError;
    }
    if (verdict == LineVerdict::kNotTaken && !is_passed_over(line)) {
      console.out.write(std::string("Error in line: ") + line +
                        "\n - Keyword unknown or misplaced!\n");
      if (record != nullptr) {
        // The value goes to a scratch buffer, as this only asks whether the line was an ORIGIN
        // without a value; the setting itself was already cleared in take_outside_block.
        char value[kGlobalOriginLimit + 1];
        const bool empties_origin =
            extract_keyword_value(line, "ORIGIN", value, kGlobalOriginLimit) == kValueEmpty;
        kept.skipped.push_back(SkippedLine{reader.line_number(), line, empties_origin,
                                           block_was_open && !in_block});
      }
    }
  }
  return kGlobalsRead;
}

}  // namespace tolvane::config
