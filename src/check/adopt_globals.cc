/*
 * Works out the global settings of a proposed tolvane.cfg from the areas already adopted, and
 * writes both these and the group definitions as configuration text. propose_globals() first
 * settles the origin text over all divisions, then goes through the areas whose paths differ and
 * takes for each the shortest PATHMAP that does not contradict one taken before. The order of
 * divisions and areas therefore decides which mappings are written. global_lines() turns that
 * result into lines; definition_lines() does the same for one group and needs nothing from the
 * others.
 */
#include "check/adopt_globals.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "maximus/compiled_area.h"
#include "maximus/ctl_reader.h"
#include "config/group_settings.h"
#include "config/path_mapping.h"
#include "platform/host_path.h"

namespace tolvane::check {
namespace {

using config::GroupSettings;

bool is_separator(char c) { return c == '\\' || c == '/'; }

// A Path line's directory names, without the separator the compiler adds.
std::string kept_path_value(std::string_view value) {
  // Both sides of the comparison in propose_globals() go through here, so a separator at the end
  // of one path alone makes no difference. The last character stays even if it is a separator: "/"
  // remains "/" and does not become an empty path.
  std::string path = maximus::stored_path(maximus::area_line_without_comment(value),
                                          maximus::host_of(platform::host_path_rules()));
  while (path.size() > 1 && is_separator(path.back())) path.pop_back();
  return path;
}

// Used for the trial parse in mappings_for() as well as for the line written in global_lines(), so
// that what is written has the form that was tried. Only the first side is quoted, because of its
// blanks.
std::string pathmap_value(const std::string& from, const std::string& to) {
  return (from.find(' ') != std::string::npos ? "\"" + from + "\"" : from) + " " + to;
}

// The PATHMAP lines that would turn fastecho_path into existing, the
// shortest <from> first: a directory of FastEcho's replaced, the rest kept
// (with '/' for '\' when the replacement begins with '/').
std::vector<config::PathMapping> mappings_for(const std::string& fastecho_path,
                                              const std::string& existing) {
  std::vector<config::PathMapping> found;
  // For "C:\MSG\OS2" and an existing "/msg/OS2", the cut at 2 leaves a rest of 8 characters, as
  // long as the existing path, and is skipped. The cut at 6 gives "C:\MSG" to "/msg" with the rest
  // "/OS2", which fits. The cut at 10 replaces the whole path and fits too.
  for (std::size_t cut = 1; cut <= fastecho_path.size(); ++cut) {
    // A cut within a name would also replace the beginning of other directories' names, so a cut
    // stands before a separator or at the end of the path.
    if (cut < fastecho_path.size() && !is_separator(fastecho_path[cut])) continue;
    const std::string from = fastecho_path.substr(0, cut);
    std::string rest = fastecho_path.substr(cut);
    // Leaves at least one character for the replacement, which to[0] below relies on; it also
    // keeps the subtraction of the sizes from wrapping around.
    if (rest.size() >= existing.size()) continue;
    const std::string to = existing.substr(0, existing.size() - rest.size());
    if (to[0] == '/') std::replace(rest.begin(), rest.end(), '\\', '/');
    if (existing.compare(to.size(), rest.size(), rest) != 0) continue;
    if (!holdable(from, config::kPathMappingSideLimit) || from.find('"') != std::string::npos ||
        !holdable(to, config::kPathMappingSideLimit)) {
      // A quotation mark in the first side would end the quotes pathmap_value() puts around it,
      // and a side over the limit has no room in the mapping.
      continue;
    }
    config::PathMapping mapping{};
    // The configuration's own parser fills the mapping and has the last word: a pair it refuses is
    // not proposed.
    if (config::parse_path_mapping(pathmap_value(from, to).c_str(), mapping)) {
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
    // A later text has to exceed the best count, so in a tie the one that reached the count first
    // stays. In a, b, b, a that is b, although a came first. Without texts the result is empty.
    if (count > best_count) {
      best = text;
      best_count = count;
    }
  }
  return best;
}

// Compares the origin text each area shows with the line FastEcho gives that area. FEORIGIN is
// proposed if at least one area has such a line, every one that has it shows it, and the texts are
// not all the same, as one ORIGIN would do for those.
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
      // One area that shows something other than its own line is enough to rule FEORIGIN out for
      // all of them.
      own_lines_shown = own_lines_shown && texts[i] == own;
    }
  }
  // With no areas at all the test is true without calling the lambda, so all[0] is not touched.
  const bool all_alike = std::all_of(all.begin(), all.end(),
                                     [&all](std::string_view t) { return t == all[0]; });
  globals.feorigin = any_own && own_lines_shown && !all_alike;
  // A group's origin cannot be empty: an area without origin text leaves
  // ORIGIN empty.
  const std::vector<std::string_view>& plain = globals.feorigin ? without_own : all;
  // With FEORIGIN on, the areas with lines of their own are served already, so ORIGIN is chosen
  // from the remaining ones alone.
  const bool empty_shown =
      std::find(plain.begin(), plain.end(), std::string_view()) != plain.end();
  const std::string common(empty_shown ? std::string_view() : most_shown(plain));
  const bool writable = holdable(common, config::kGlobalOriginLimit) &&
                        (common.empty() || common.back() != '\\');
  // Where the text is too long or ends in a backslash, origin keeps the empty string it was
  // initialized with, and global_lines() leaves the line out. The extra byte copied is the
  // terminating zero.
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
      const std::string existing = kept_path_value(adopted.lines.value[EntryLines::kPath]);
      if (existing == kept_path_value(adopted.area->path)) continue;
      for (const config::PathMapping& mapping :
           mappings_for(adopted.area->path, std::string(existing))) {
        // The first sides are compared with letter case aside, so "C:\MSG" and "c:\msg" count as
        // one directory and cannot get two targets.
        const auto known = std::find_if(
            globals.path_mappings, globals.path_mappings + globals.path_mapping_count,
            [&](const config::PathMapping& m) { return same_from(m, mapping); });
        if (known != globals.path_mappings + globals.path_mapping_count) {
          // A mapping taken for an earlier area already leads this one to the right place, so
          // nothing is added.
          if (std::strcmp(known->to, mapping.to) == 0) break;
          continue;  // that directory goes elsewhere: a longer one
        }
        if (globals.path_mapping_count == config::kPathMappingCapacity) {
          // Ends the search for this area alone. Later areas are still looked at, as a mapping
          // already taken may serve them.
          too_many = true;
          break;
        }
        globals.path_mappings[globals.path_mapping_count++] = mapping;
        break;
      }
    }
  }
  if (too_many) {
    // One note however many areas were left without a mapping. The 16 is part of the text and does
    // not follow kPathMappingCapacity by itself.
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
      // An empty second side would leave the PATHMAP line without its target, so the character
      // kept in to_first is written in its place.
      if (to.empty()) to = std::string(1, mapping.to_first);  // the root
      text += "PATHMAP " + pathmap_value(mapping.from, to) + "\n";
    }
  }
  return text;
}

namespace {

// A definition that sets nothing but the division's access rule and
// description, and needs the one-line form for a rule with a blank at its
// end, which a block line loses.
bool wants_one_line(const GroupSettings& settings) {
  // The one-line form has room for the tag, the rule and the description, nothing else. A setting
  // added to GroupSettings has to be tested here too, or it would be dropped without a word for a
  // group whose rule ends in a blank.
  const std::size_t length = std::strlen(settings.acs);
  if (length == 0 || settings.acs[length - 1] != ' ') return false;
  const char* texts[] = {settings.name, settings.strip, settings.areaacs, settings.areadesc,
                         settings.origin};
  const bool no_text = std::all_of(std::begin(texts), std::end(texts),
                                   [](const char* text) { return text[0] == '\0'; });
  const bool no_take = std::all_of(std::begin(settings.take), std::end(settings.take),
                                   [](const char* row) { return row[0] == '\0'; });
  return no_text && no_take && settings.numlen == 0 && settings.readonly == 0 &&
         settings.highbit == '\0' && settings.feorigin == '\0' && settings.local_flags == 0 &&
         settings.net_flags == 0 && settings.echo_flags == 0;
}

}  // namespace

std::string definition_lines(const GroupSettings& settings) {
  if (wants_one_line(settings)) {
    // The comma follows the rule directly, which keeps its last blank: the rule "Sysop " is
    // written as "Sysop , " before the description.
    return std::string("group ") + config::group_tag_of_index(settings.group_index) + ", " +
           settings.acs + ", " + settings.desc + "\n";
  }
  std::string text = "fegroup ";
  text += config::group_tag_of_index(settings.group_index);
  text += "\n";
  // An empty value gives the keyword alone, without a blank behind it, as readonly needs.
  // text_line() is for settings where empty means not set, and writes no line for them.
  const auto line = [&text](const char* keyword, const std::string& value) {
    text += "  " + std::string(keyword) + (value.empty() ? "" : " " + value) + "\n";
  };
  const auto text_line = [&line](const char* keyword, const char* value) {
    if (value[0] != '\0') line(keyword, value);
  };
  text_line("name", settings.name);
  text_line("acs", settings.acs);
  text_line("desc", settings.desc);
  text_line("strip", settings.strip);
  if (settings.numlen > 0) line("numlen", std::to_string(settings.numlen));
  text_line("areadesc", settings.areadesc);
  text_line("areaacs", settings.areaacs);
  text_line("origin", settings.origin);
  // Three states: zero is not set and gets no line, 'y' is yes, any other character is no. The
  // highbit setting below is written the same way.
  if (settings.feorigin != '\0') line("feorigin", settings.feorigin == 'y' ? "yes" : "no");
  const struct {
    const char* keyword;
    config::MessageFlags flags;
  } kinds[] = {{"local", settings.local_flags},
               {"netmail", settings.net_flags},
               {"echomail", settings.echo_flags}};
  for (const auto& kind : kinds) {
    std::string words;
    const struct {
      config::MessageFlags bit;
      const char* word;
    } flag_words[] = {{config::kFlagPub, "pub"},
                      {config::kFlagPvt, "pvt"},
                      {config::kFlagRealName, "realname"},
                      {config::kFlagAlias, "alias"},
                      {config::kFlagAttach, "attach"}};
    for (const auto& flag : flag_words) {
      // The words follow the order of the table, not of the bits: kFlagAlias with kFlagPub among
      // the netmail flags gives "netmail pub alias". Without a flag from the table the kind gets
      // no line.
      if (kind.flags & flag.bit) words += (words.empty() ? "" : " ") + std::string(flag.word);
    }
    if (!words.empty()) line(kind.keyword, words);
  }
  if (settings.highbit != '\0') line("highbit", settings.highbit == 'y' ? "yes" : "no");
  if (settings.readonly) line("readonly", "");
  // A row with a blank in front: "take" and a character that is not kept.
  for (const auto& row : settings.take) {
    if (row[0] == ' ') {
      text += std::string("  take_") + row + "\n";
    } else {
      text_line("take", row);
    }
  }
  text += "end fegroup\n";
  return text;
}

}  // namespace tolvane::check
