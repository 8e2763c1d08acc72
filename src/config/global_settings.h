#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "config/area_block.h"
#include "config/path_mapping.h"
#include "platform/console.h"
#include "platform/line_reader.h"
#include "results/exit_codes.h"

namespace tolvane::config {

inline constexpr std::size_t kGlobalOriginLimit = 60;
inline constexpr std::size_t kDirectoryLimit = 200;

// Filled by the first pass, then only read.
struct GlobalSettings {
  char origin[kGlobalOriginLimit + 1];   // default origin text, "ORIGIN"
  char fepath[kDirectoryLimit + 1];      // FastEcho directory, "FEPATH"
  char maxpath[kDirectoryLimit + 1];     // Maximus directory, "MAXPATH"
  bool feorigin;                         // FastEcho's origin lines, "FEORIGIN"
  PathMapping path_mappings[kPathMappingCapacity];  // "PATHMAP", in file order
  std::size_t path_mapping_count;
  AreaBlocks areas;        // "area <tag>" ... "end area"
  DefinitionError area_block_error;  // what ended the pass in an area block
  std::vector<std::string> includes;  // "INCLUDE <file>", in file order
  // "KEEPHANDMADE": a msgarea.ctl not written by tolvane is copied before
  // it is replaced.
  bool keep_hand_made;
};

// Where the global values were set, by line number (0: not set); for
// tools that point a sysop at a line.
struct GlobalSourceLines {
  int origin = 0;
  int fepath = 0;
  int maxpath = 0;
  int feorigin = 0;
  int path_mappings[kPathMappingCapacity] = {};
  std::vector<int> includes;  // each INCLUDE line, in file order
  int keep_hand_made = 0;
};

// A line the first pass warned about and passed over.
struct SkippedLine {
  int line = 0;
  std::string text;  // as normalised
  bool empties_origin = false;  // "ORIGIN" without a value: warned of, yet taken
  bool ends_block = false;      // "end fegroup" with text behind: warned of, yet ends it
};

// What the first pass saw besides the settings, for tools that point a
// sysop at a line.
struct FirstPassRecord {
  GlobalSourceLines lines;
  std::vector<SkippedLine> skipped;  // every line warned about
  std::vector<int> nul_lines;        // lines holding a NUL byte, read up to it
};

enum GlobalPassResult : int {
  kGlobalsRead = 0,
  kGlobalLineError = exit_codes::kGlobalLineError,  // the run's exit code too
  kAreaBlockFailed = 3,  // area_block_error says which; reported as a definition error
};

// First pass: reads the whole configuration from its current position,
// stores the global keywords and warns on standard output about every
// unknown or misplaced line. Returns kGlobalLineError, after its message on
// standard error, for a "FEPATH" or "MAXPATH" line without a value and a
// "PATHMAP" line that cannot be taken, and kAreaBlockFailed for an area
// block's error (the offending line is the reader's line()). record, when
// given, gets what else it saw.
int read_global_settings(platform::LineReader& reader, GlobalSettings& settings,
                         platform::Console& console, FirstPassRecord* record = nullptr);

}  // namespace tolvane::config
