#include "adopt/adopt_globals.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "maximus/compiled_area.h"
#include "maximus/ctl_reader.h"
#include "config/config_text.h"
#include "config/group_settings.h"
#include "config/path_mapping.h"
#include "platform/host_path.h"

namespace tolvane::adopt {
namespace {

using config::GroupSettings;
using config::holdable;
using config::pathmap_value;

bool is_separator(char c) { return c == '\\' || c == '/'; }

// A Path line's directory names, without the separator the compiler adds:
// as written (tolvane writes a path whole, a comment character and all),
// or as the compiler keeps it.
std::string kept_path_value(std::string_view value, bool as_written = false) {
  std::string_view path = as_written ? value : maximus::area_line_without_comment(value);
  while (!path.empty() && path.back() == ' ') path.remove_suffix(1);
  while (path.size() > 1 && is_separator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

// The PATHMAP lines that would turn fastecho_path into existing, the
// shortest <from> first: a directory of FastEcho's replaced, the rest kept
// (with '/' for '\' when the replacement begins with '/').
std::vector<config::PathMapping> mappings_for(const std::string& fastecho_path,
                                              const std::string& existing) {
  std::vector<config::PathMapping> found;
  for (std::size_t cut = 1; cut <= fastecho_path.size(); ++cut) {
    if (cut < fastecho_path.size() && !is_separator(fastecho_path[cut])) continue;
    const std::string from = fastecho_path.substr(0, cut);
    std::string rest = fastecho_path.substr(cut);
    if (rest.size() >= existing.size()) continue;
    const std::string to = existing.substr(0, existing.size() - rest.size());
    if (to[0] == '/') std::replace(rest.begin(), rest.end(), '\\', '/');
    if (existing.compare(to.size(), rest.size(), rest) != 0) continue;
    if (!holdable(from, config::kPathMappingSideLimit) || from.find('"') != std::string::npos ||
        !holdable(to, config::kPathMappingSideLimit)) {
      continue;
    }
    config::PathMapping mapping{};
    if (config::parse_path_mapping(pathmap_value(from, to).c_str(), mapping)) {
      found.push_back(mapping);
    }
  }
  // Last, where no directory of it will do, the root a path begins with.
  if (found.empty() && !fastecho_path.empty() && is_separator(fastecho_path[0]) &&
      fastecho_path.size() < existing.size()) {
    std::string rest = fastecho_path;
    const std::string to = existing.substr(0, existing.size() - rest.size());
    if (to[0] == '/') std::replace(rest.begin(), rest.end(), '\\', '/');
    config::PathMapping mapping{};
    if (existing.compare(to.size(), rest.size(), rest) == 0 &&
        holdable(to, config::kPathMappingSideLimit) &&
        config::parse_path_mapping(pathmap_value(fastecho_path.substr(0, 1), to).c_str(),
                                   mapping)) {
      found.push_back(mapping);
    }
  }
  return found;
}

bool same_from(const config::PathMapping& a, const config::PathMapping& b) {
  return maximus::upper_case(a.from) == maximus::upper_case(b.from);
}

// The text that most areas show, the first of a tie.
std::string_view most_shown(const std::vector<std::string_view>& texts) {
  std::map<std::string_view, std::size_t> counts;
  std::string_view best;
  std::size_t best_count = 0;
  for (const std::string_view text : texts) {
    const std::size_t count = ++counts[text];
    if (count > best_count) {
      best = text;
      best_count = count;
    }
  }
  return best;
}

void propose_origin(const std::vector<DivisionFacts*>& divisions,
                    const fastecho::FastEchoImage& image, config::GlobalSettings& globals) {
  std::vector<std::string_view> all, without_own;
  bool own_lines_shown = true;
  bool any_own = false;
  for (const DivisionFacts* facts : divisions) {
    const std::vector<std::string_view> texts = origin_texts(*facts);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      all.push_back(texts[i]);
      const char* own = fastecho::fastecho_origin_of_area(image, *facts->areas[i].area);
      if (own == nullptr) {
        without_own.push_back(texts[i]);
        continue;
      }
      any_own = true;
      own_lines_shown = own_lines_shown && texts[i] == own;
    }
  }
  const bool all_alike = std::all_of(all.begin(), all.end(),
                                     [&all](std::string_view t) { return t == all[0]; });
  globals.feorigin = any_own && own_lines_shown && !all_alike;
  // A group's origin cannot be empty: an area without origin text leaves
  // ORIGIN empty.
  const std::vector<std::string_view>& plain = globals.feorigin ? without_own : all;
  const bool empty_shown =
      std::find(plain.begin(), plain.end(), std::string_view()) != plain.end();
  const std::string common(empty_shown ? std::string_view() : most_shown(plain));
  const bool writable = holdable(common, config::kGlobalOriginLimit) &&
                        (common.empty() || common.back() != '\\');
  if (writable) std::memcpy(globals.origin, common.c_str(), common.size() + 1);
}

}  // namespace

config::GlobalSettings propose_globals(const std::vector<DivisionFacts*>& divisions,
                                       const fastecho::FastEchoImage& image,
                                       std::vector<Note>& notes) {
  config::GlobalSettings globals{};
  propose_origin(divisions, image, globals);
  bool too_many = false;
  for (const DivisionFacts* facts : divisions) {
    for (const AdoptedArea& adopted : facts->areas) {
      const std::string_view path_line = adopted.lines.value[EntryLines::kPath];
      if (kept_path_value(path_line) == kept_path_value(adopted.area->path)) continue;
      // The path as written first: a mapping that gives it gives the bytes.
      std::vector<config::PathMapping> candidates =
          mappings_for(adopted.area->path, kept_path_value(path_line, true));
      if (candidates.empty()) candidates = mappings_for(adopted.area->path, kept_path_value(path_line));
      for (const config::PathMapping& mapping : candidates) {
        const auto known = std::find_if(
            globals.path_mappings, globals.path_mappings + globals.path_mapping_count,
            [&](const config::PathMapping& m) { return same_from(m, mapping); });
        if (known != globals.path_mappings + globals.path_mapping_count) {
          if (std::strcmp(known->to, mapping.to) == 0) break;
          continue;  // that directory goes elsewhere: a longer one
        }
        if (globals.path_mapping_count == config::kPathMappingCapacity) {
          too_many = true;
          break;
        }
        globals.path_mappings[globals.path_mapping_count++] = mapping;
        break;
      }
    }
  }
  if (too_many) {
    notes.push_back({0, "the paths would take more than 16 PATHMAP lines: the first 16 are "
                        "written"});
  }
  return globals;
}

std::string global_lines(const config::GlobalSettings& globals) {
  std::string text;
  if (globals.origin[0] != '\0') {
    text += "\n; The origin text of every area whose group gives none.\nORIGIN ";
    text += globals.origin;
    text += "\n";
  }
  if (globals.feorigin) {
    text += "\n; FastEcho's own origin lines, each on the areas that chose it.\nFEORIGIN yes\n";
  }
  if (globals.path_mapping_count > 0) {
    text += "\n; Where Maximus sees FastEcho's message bases.\n";
    for (std::size_t i = 0; i < globals.path_mapping_count; ++i) {
      const config::PathMapping& mapping = globals.path_mappings[i];
      std::string to = mapping.to;
      if (to.empty()) to = std::string(1, mapping.to_first);  // the root
      text += "PATHMAP " + pathmap_value(mapping.from, to) + "\n";
    }
  }
  return text;
}

}  // namespace tolvane::adopt
