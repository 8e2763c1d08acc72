#include "adopt/adopt_globals.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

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
std::string_view kept_path_value(std::string_view value, bool as_written = false) {
  std::string_view path = as_written ? value : maximus::area_line_without_comment(value);
  while (!path.empty() && path.back() == ' ') path.remove_suffix(1);
  while (path.size() > 1 && is_separator(path.back())) path.remove_suffix(1);
  return path;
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
      // An area without an Origin line gets none (noorigin): no text.
      if (!facts->areas[i].lines.given[EntryLines::kOrigin]) continue;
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
  if (all.empty()) return;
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
  if (writable) config::copy_text(globals.origin, common);
}

}  // namespace

namespace {

// An area's path: FastEcho's, and the existing Path line's as written and
// as the compiler keeps it.
struct PathCase {
  const char* fastecho;
  std::string_view written, kept;
  std::string key;  // FastEcho's, letter case and separators aside; made when sought
};

std::string path_key(std::string_view path) {
  std::string key = maximus::upper_case(path);
  std::replace(key.begin(), key.end(), '/', '\\');
  return key;
}

// The PATHMAP lines that give the existing paths, chosen one at a time:
// for an area whose path is not yet given, the mapping of those that give
// it which gives the most areas their paths less those it takes them
// from, the shortest <from> on a tie.
class PathmapProposal {
 public:
  explicit PathmapProposal(const std::vector<DivisionFacts*>& divisions) {
    // Each FastEcho area with each path once: a group's definitions
    // repeat their areas.
    std::set<std::tuple<const char*, std::string_view>> seen;
    for (const DivisionFacts* facts : divisions) {
      for (const AdoptedArea& adopted : facts->areas) {
        if (!adopted.lines.given[EntryLines::kPath]) continue;
        const std::string_view line = adopted.lines.value[EntryLines::kPath];
        if (!seen.emplace(adopted.area->path, line).second) continue;
        cases_.push_back(
            {adopted.area->path, kept_path_value(line, true), kept_path_value(line), {}});
      }
    }
  }

  // false when more than the lines tolvane.cfg holds were wanted.
  bool propose(config::GlobalSettings& globals) {
    bool room = true;
    for (const PathCase& area : cases_) {
      if (given(area, globals.path_mappings, globals.path_mapping_count)) continue;
      std::vector<config::PathMapping> candidates =
          mappings_for(area.fastecho, std::string(area.written));
      if (candidates.empty()) candidates = mappings_for(area.fastecho, std::string(area.kept));
      const config::PathMapping* best = nullptr;
      long best_gain = 0;
      for (const config::PathMapping& mapping : candidates) {
        const bool known = std::any_of(
            globals.path_mappings, globals.path_mappings + globals.path_mapping_count,
            [&](const config::PathMapping& m) { return same_from(m, mapping); });
        if (known) continue;  // that directory goes elsewhere: a longer one
        const long gain = gain_of(mapping, globals);
        if (gain > best_gain) {
          best = &mapping;
          best_gain = gain;
        }
      }
      if (best == nullptr) continue;
      if (globals.path_mapping_count == config::kPathMappingCapacity) {
        room = false;
        continue;
      }
      globals.path_mappings[globals.path_mapping_count++] = *best;
    }
    return room;
  }

 private:
  // The areas by key, made the first time a mapping is weighed.
  const std::vector<std::size_t>& by_key() {
    if (by_key_.empty() && !cases_.empty()) {
      for (PathCase& area : cases_) area.key = path_key(area.fastecho);
      by_key_.resize(cases_.size());
      for (std::size_t i = 0; i < cases_.size(); ++i) by_key_[i] = i;
      std::sort(by_key_.begin(), by_key_.end(),
                [this](std::size_t a, std::size_t b) { return cases_[a].key < cases_[b].key; });
    }
    return by_key_;
  }

  // Whether tolvane writes the area's path as the file has it.
  static bool given(const PathCase& area, const config::PathMapping* mappings,
                    std::size_t count) {
    const int mapping = config::find_path_mapping(mappings, count, area.fastecho);
    std::string written = area.fastecho;
    if (mapping >= 0) {
      char mapped[config::kMappedPathCapacity];
      written.assign(mapped, config::map_path(mappings[mapping], area.fastecho, mapped));
    }
    return kept_path_value(written, true) == area.written ||
           kept_path_value(written) == area.kept;
  }

  // How many more areas get their paths with mapping beside globals'.
  long gain_of(const config::PathMapping& mapping, const config::GlobalSettings& globals) {
    const std::vector<std::size_t>& sorted = by_key();
    config::PathMapping with[config::kPathMappingCapacity + 1];
    std::copy(globals.path_mappings, globals.path_mappings + globals.path_mapping_count, with);
    with[globals.path_mapping_count] = mapping;
    const std::string from = path_key(mapping.from);
    long gain = 0;
    auto at = std::lower_bound(sorted.begin(), sorted.end(), from,
                               [this](std::size_t i, const std::string& key) {
                                 return cases_[i].key < key;
                               });
    for (; at != sorted.end() && cases_[*at].key.compare(0, from.size(), from) == 0; ++at) {
      const PathCase& area = cases_[*at];
      if (area.key.size() > from.size() && area.key[from.size()] != '\\') continue;
      gain += static_cast<long>(given(area, with, globals.path_mapping_count + 1)) -
              static_cast<long>(given(area, globals.path_mappings, globals.path_mapping_count));
    }
    return gain;
  }

  std::vector<PathCase> cases_;
  std::vector<std::size_t> by_key_;  // cases_ by key
};

}  // namespace

config::GlobalSettings propose_globals(const std::vector<DivisionFacts*>& divisions,
                                       const fastecho::FastEchoImage& image,
                                       std::vector<Note>& notes) {
  config::GlobalSettings globals{};
  propose_origin(divisions, image, globals);
  if (!PathmapProposal(divisions).propose(globals)) {
    notes.push_back({0, "the paths would take more than 16 PATHMAP lines: the first 16 are "
                        "written"});
  }
  return globals;
}

std::vector<std::string> other_origins(const std::vector<DivisionFacts*>& divisions,
                                       const config::GlobalSettings& globals) {
  std::map<std::string_view, std::size_t> counts;
  for (const DivisionFacts* facts : divisions) {
    for (const std::string_view text : origin_texts(*facts)) ++counts[text];
  }
  std::vector<std::pair<std::size_t, std::string_view>> shown;
  for (const auto& [text, count] : counts) {
    if (text == globals.origin || text.empty()) continue;
    if (!holdable(text, config::kGlobalOriginLimit) || text.back() == '\\') continue;
    shown.emplace_back(count, text);
  }
  std::stable_sort(shown.begin(), shown.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < shown.size() && i < 3; ++i) texts.emplace_back(shown[i].second);
  return texts;
}

std::string global_lines(const config::GlobalSettings& globals, bool writes_origin_lines) {
  std::string text;
  if (globals.origin[0] != '\0') {
    text += "\n; The origin text of every area whose group gives none.\nORIGIN ";
    text += globals.origin;
    text += "\n";
  } else if (writes_origin_lines) {
    text += "\n; The origin text of every area whose group gives none: the file's Origin\n"
            "; lines give none, so its messages go out with an empty origin. Fill it in\n"
            "; and take the ';' away.\n"
            "; ORIGIN My Board\n";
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
