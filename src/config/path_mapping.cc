#include "config/path_mapping.h"

#include <cstring>

#include "config/config_line.h"
#include "platform/host_path.h"

namespace tolvane::config {
namespace {

using platform::is_path_separator;

// Stores text without its trailing separators; false when text as written
// is longer than a side may be.
bool store_side(const char* text, std::size_t length, char (&side)[kPathMappingSideLimit + 1]) {
  if (length > kPathMappingSideLimit) return false;
  while (length > 0 && is_path_separator(text[length - 1])) --length;
  std::memcpy(side, text, length);
  side[length] = '\0';
  return true;
}

bool same_path_character(char a, char b) {
  if (is_path_separator(a) && is_path_separator(b)) return true;
  return equal_ignoring_case(&a, &b, 1);
}

// The length of from when path begins with it as a whole directory.
bool begins_with_directory(const char* path, const char* from, std::size_t& length) {
  std::size_t at = 0;
  for (; from[at] != '\0'; ++at) {
    if (path[at] == '\0' || !same_path_character(path[at], from[at])) return false;
  }
  length = at;
  return path[at] == '\0' || is_path_separator(path[at]);
}

}  // namespace

bool parse_path_mapping(const char* value, PathMapping& mapping) {
  // A <from> in double quotes may hold blanks (HPFS directories); the
  // quotes are not part of it.
  const bool quoted = value[0] == '"';
  const char* from = quoted ? value + 1 : value;
  const char* from_end = quoted ? std::strchr(from, '"') : std::strchr(from, ' ');
  if (from_end == nullptr || from_end == from) return false;
  const char* space = quoted ? from_end + 1 : from_end;
  if (*space != ' ' || space[1] == '\0') return false;
  const char* to = space + 1;
  if (!store_side(from, static_cast<std::size_t>(from_end - from), mapping.from)) return false;
  if (!store_side(to, std::strlen(to), mapping.to)) return false;
  mapping.to_first = to[0];
  mapping.quoted_from = quoted;
  return true;
}

int find_path_mapping(const PathMapping* mappings, std::size_t count, const char* path) {
  // An area without a path keeps none, whatever <from> is empty of.
  if (path[0] == '\0') return -1;
  int best = -1;
  std::size_t best_length = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t length = 0;
    if (!begins_with_directory(path, mappings[i].from, length)) continue;
    if (best < 0 || length > best_length) {
      best = static_cast<int>(i);
      best_length = length;
    }
  }
  return best;
}

std::size_t map_path(const PathMapping& mapping, const char* path, char* out) {
  const std::size_t to_length = std::strlen(mapping.to);
  std::memcpy(out, mapping.to, to_length);
  std::size_t length = to_length;
  const bool posix = mapping.to_first == '/';
  for (const char* rest = path + std::strlen(mapping.from); *rest != '\0'; ++rest) {
    out[length++] = posix && *rest == '\\' ? '/' : *rest;
  }
  // "PATHMAP C:\MAX /" on C:\MAX itself: the root, not an empty path.
  if (length == 0) out[length++] = mapping.to_first;
  out[length] = '\0';
  return length;
}

}  // namespace tolvane::config
