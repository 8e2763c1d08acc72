#pragma once

#include <cstddef>

namespace tolvane::config {

// "PATHMAP <from> <to>": FastEcho's name for a directory and the name
// Maximus knows it by, when the two programs do not see the disk alike.
inline constexpr std::size_t kPathMappingCapacity = 16;
inline constexpr std::size_t kPathMappingSideLimit = 55;

struct PathMapping {
  char from[kPathMappingSideLimit + 1];  // without trailing '\' and '/'
  char to[kPathMappingSideLimit + 1];    // the same
  char to_first;  // the first character of <to> as written; '/' means the
                  // rest of a mapped path is written with '/'
  bool quoted_from;  // <from> stood in double quotes
};

// Splits a PATHMAP value into mapping; false when it has no <to>, a side is
// longer than its limit as written, or a <from> in double quotes (which may
// hold blanks) lacks its closing quote.
bool parse_path_mapping(const char* value, PathMapping& mapping);

// The longest of count mappings whose <from> begins path up to a '\', a
// '/' or its end (letter case ignored, '\' and '/' equal), the earlier on
// a tie; -1 when none does, and for an empty path.
int find_path_mapping(const PathMapping* mappings, std::size_t count, const char* path);

// Writes path, of at most kMappablePathLength characters, as mapping maps
// it into out, which holds kMappedPathCapacity; returns its length. A <to>
// that begins with '/' turns every '\' of the rest into '/'.
inline constexpr std::size_t kMappablePathLength = 64;
inline constexpr std::size_t kMappedPathCapacity = kPathMappingSideLimit + kMappablePathLength + 1;
std::size_t map_path(const PathMapping& mapping, const char* path, char* out);

}  // namespace tolvane::config
