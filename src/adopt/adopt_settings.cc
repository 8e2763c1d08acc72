#include "adopt/adopt_settings.h"

#include "adopt/area_blocks.h"
#include "adopt/entry_composer.h"
#include "adopt/setting_candidates.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <unordered_map>
#include <utility>

#include "maximus/compiled_area.h"
#include "config/config_text.h"
#include "maximus/ctl_reader.h"
#include "writer/area_entry.h"
#include "writer/area_name.h"

namespace tolvane::adopt {
namespace {

using config::GroupSettings;
using config::holdable;
using config::holdable_take;
using config::one_line_access_rule;
using Field = EntryLines::Field;

template <std::size_t N>
void store(char (&field)[N], std::string_view text) {
  config::copy_text(field, text);
}

struct PartChoice {
  int part;
  std::vector<Candidate> candidates;
};

}  // namespace

std::string style_take_begin() {
  return std::string(maximus::statement_name(maximus::Statement::kStyle)->name) + " ";
}

bool unwritten_style_word(const maximus::StyleWord& word) {
  using maximus::StyleFlag;
  static const StyleFlag kUnwritten[] = {StyleFlag::kConf,  StyleFlag::kAnon,
                                         StyleFlag::kNoNameKludge, StyleFlag::kAudit,
                                         StyleFlag::kHidden, StyleFlag::kNoMailCheck};
  return std::any_of(std::begin(kUnwritten), std::end(kUnwritten),
                     [&word](StyleFlag flag) { return word.is(flag); });
}

std::string underscored(const char* text) {
  std::vector<char> out(std::strlen(text) + 1);
  return writer::copy_underscored(text, out.data());
}

namespace {

// Whether a proposal gives the first area's part.
bool first_area_shows(const DivisionFacts& facts, const GroupSettings& group,
                      const config::GlobalSettings& globals, const fastecho::FastEchoImage& image,
                      int part, bool exactly) {
  EntryComposer composer(group, globals, image, facts.repeats);
  const AdoptedArea& first = facts.areas[0];
  return same_part(composer.compose(first), first.lines, part, exactly);
}

// How a proposal's part fits a division's areas: the areas where it is
// another value, where only blanks at the end differ, where the compiler
// keeps the same from other words. Fewer of the first, then of the next,
// is closer.
struct Fit {
  std::size_t other = 0, blanks = 0, alike = 0;
  std::size_t unheld = 0;  // of the other: values no area block holds whole
  bool operator<(const Fit& b) const {
    if (other != b.other) return other < b.other;
    if (unheld != b.unheld) return unheld < b.unheld;
    if (blanks != b.blanks) return blanks < b.blanks;
    return alike < b.alike;
  }
  bool exact() const { return other == 0 && blanks == 0 && alike == 0; }
};

Fit fit_of(const DivisionFacts& facts, const GroupSettings& group,
           const config::GlobalSettings& globals, const fastecho::FastEchoImage& image, int part) {
  EntryComposer composer(group, globals, image, facts.repeats);
  Fit fit;
  for (const AdoptedArea& adopted : facts.areas) {
    const EntryLines& now = composer.compose(adopted);
    if (same_part(now, adopted.lines, part, true)) continue;
    if (same_part(now, adopted.lines, part, false)) {
      ++fit.alike;
    } else if (part == EntryLines::kStyle) {
      // A setting that misses one word is closer than one that misses three.
      fit.other += std::max<std::size_t>(1, style_lines_apart(now, adopted.lines));
      // No block mends an area whose tag no block line can name.
      if (nameable_tag(adopted.area->name).empty()) ++fit.unheld;
    } else if (part != EntryLines::kFields && now.given[part] == adopted.lines.given[part] &&
               maximus::trim_blanks(now.value[part]) ==
                   maximus::trim_blanks(adopted.lines.value[part])) {
      ++fit.blanks;
    } else {
      ++fit.other;
      // An area block mends a text it can hold whole.
      const bool text = part == EntryLines::kDesc || part == EntryLines::kAcs;
      const std::size_t limit = part == EntryLines::kDesc ? config::kDescLimit : config::kAcsLimit;
      if (text && !holdable(adopted.lines.value[part], limit)) ++fit.unheld;
    }
  }
  return fit;
}

// Take rows that store nothing (comment lines) give way to the one-line
// form, which keeps the blank at the end of an access rule: Maximus stores
// the blank, not the comments.
// So do the Style settings, and then the areas' names, access rules,
// descriptions and origins, and the Tag and Origin lines left out, which
// area blocks give each area instead.
GroupSettings keep_access_rule_whole(GroupSettings group) {
  const std::size_t length = std::strlen(group.acs);
  if (length == 0 || group.acs[length - 1] != ' ') return group;
  GroupSettings without = group;
  for (auto& row : without.take) {
    if (row[0] != '\0' && !stores_nothing(row)) return group;
    row[0] = '\0';
  }
  if (config::wants_one_line(without)) return without;
  without.readonly = 0;
  without.highbit = '\0';
  without.local_flags = without.net_flags = without.echo_flags = 0;
  if (config::wants_one_line(without)) return without;
  without.strip[0] = without.areaacs[0] = without.areadesc[0] = without.origin[0] = '\0';
  without.numlen = 0;
  without.feorigin = '\0';
  without.notag = without.noorigin = 0;
  return config::wants_one_line(without) ? without : group;
}

}  // namespace

std::vector<std::string_view> origin_texts(const DivisionFacts& facts) {
  std::vector<std::string_view> texts;
  texts.reserve(facts.areas.size());
  for (const AdoptedArea& adopted : facts.areas) {
    // Two addresses, however many blanks and tabs stand between the
    // fields; the text as written, which a proposal writes again.
    std::string_view address, rest;
    maximus::split_first_word(
        maximus::trim_left(adopted.lines.value[EntryLines::kOrigin]), address, rest);
    maximus::split_first_word(rest, address, rest);
    texts.push_back(rest);
  }
  return texts;
}

namespace {

// A definition's division line: its name, access rule and description
// where tolvane.cfg can hold them, a note for each it cannot and for a
// display file.
GroupSettings division_settings(const DivisionFacts& facts, const fastecho::FastEchoImage& image,
                                std::vector<Note>& notes) {
  GroupSettings group{};
  config::clear_group_settings(group);
  group.group_index = static_cast<std::uint8_t>(facts.group);
  if (facts.outside) {
    group.division = 'n';
    return group;  // no division to name
  }
  const struct {
    const std::string& value;
    char* field;
    std::size_t limit;  // the field holds it and its NUL
    const char* what;
  } division_texts[] = {{facts.name, group.name, config::kNameLimit, "name"},
                        {facts.acs, group.acs, config::kAcsLimit, "access rule"},
                        {facts.desc, group.desc, config::kDescLimit, "description"}};
  const auto store_text = [](const auto& text) {
    const std::size_t length = std::min(text.value.size(), text.limit);
    text.value.copy(text.field, length);
    text.field[length] = '\0';
  };
  // FastEcho's name for the group is the name a definition without one gets.
  const bool fastecho_name = facts.name == underscored(fastecho::group_name_of(image, facts.group));
  for (const auto& text : division_texts) {
    if (text.field == group.name && fastecho_name) continue;
    if (text.field == group.acs && one_line_access_rule(text.value)) {
      store_text(text);
      continue;
    }
    if (holdable(text.value, text.limit)) {
      store_text(text);
    } else {
      notes.push_back({facts.line, std::string("the division's ") + text.what + " '" + text.value +
                                       "' cannot be written in tolvane.cfg (at most " +
                                       std::to_string(text.limit) +
                                       " characters, no blanks at its ends, no run of blanks)"});
    }
  }
  if (facts.display != ".") {
    notes.push_back({facts.line, "the division's display file '" + facts.display +
                                     "': tolvane writes '.' (none)"});
  }
  return group;
}

// The settings that may give each part of the entries, the likeliest first.
std::vector<PartChoice> part_choices(const DivisionFacts& facts,
                                     const config::GlobalSettings& globals,
                                     const fastecho::FastEchoImage& image, bool every_area) {
  std::vector<PartChoice> choices;
  choices.push_back({EntryLines::kName, name_candidates(facts)});
  choices.push_back({EntryLines::kTag, tag_candidates(facts)});
  choices.push_back({EntryLines::kDesc, description_candidates(facts)});
  choices.push_back({EntryLines::kAcs, access_candidates(facts)});
  choices.push_back({EntryLines::kStyle, style_candidates(facts, every_area)});
  choices.push_back({EntryLines::kOrigin, origin_candidates(facts, globals, image)});
  choices.push_back({EntryLines::kFields, take_candidates(facts)});
  return choices;
}

// Each part as the first area shows it: the first candidate of every part
// at once, which most often holds, then, part by part, the first that
// gives the line as written, else the first that gives what the compiler
// keeps of it. Returns the candidate chosen for each part, set in group.
std::vector<std::size_t> choose_by_first_area(const std::vector<PartChoice>& choices,
                                              const DivisionFacts& facts,
                                              const config::GlobalSettings& globals,
                                              const fastecho::FastEchoImage& image,
                                              GroupSettings& group) {
  std::vector<std::size_t> chosen(choices.size(), 0);
  for (const PartChoice& choice : choices) choice.candidates[0](group);
  std::vector<bool> first_holds(choices.size(), false);
  {
    EntryComposer composer(group, globals, image, facts.repeats);
    const EntryLines& now = composer.compose(facts.areas[0]);
    for (std::size_t c = 0; c < choices.size(); ++c) {
      first_holds[c] = same_part(now, facts.areas[0].lines, choices[c].part, true);
    }
  }
  for (std::size_t c = 0; c < choices.size(); ++c) {
    bool found = first_holds[c];
    for (const bool exactly : {true, false}) {
      for (std::size_t k = 0; k < choices[c].candidates.size() && !found; ++k) {
        if (k == 0 && exactly) continue;  // tried above
        GroupSettings trial = group;
        choices[c].candidates[k](trial);
        if (first_area_shows(facts, trial, globals, image, choices[c].part, exactly)) {
          chosen[c] = k;
          found = true;
        }
      }
    }
    choices[c].candidates[chosen[c]](group);
  }
  return chosen;
}

// Every area at once: only a part that some area does not show as chosen
// is tried again, each candidate weighed over all areas, the closest kept.
void choose_by_every_area(const std::vector<PartChoice>& choices,
                          const std::vector<std::size_t>& chosen, const DivisionFacts& facts,
                          const config::GlobalSettings& globals,
                          const fastecho::FastEchoImage& image, GroupSettings& group) {
  std::vector<bool> failing(choices.size(), false);
  {
    EntryComposer composer(group, globals, image, facts.repeats);
    for (const AdoptedArea& adopted : facts.areas) {
      const EntryLines& now = composer.compose(adopted);
      for (std::size_t c = 0; c < choices.size(); ++c) {
        if (!failing[c] && !same_part(now, adopted.lines, choices[c].part, true)) {
          failing[c] = true;
        }
      }
    }
  }
  for (std::size_t c = 0; c < choices.size(); ++c) {
    if (!failing[c]) continue;
    std::size_t best = chosen[c];
    Fit best_fit;
    for (std::size_t k = 0; k < choices[c].candidates.size(); ++k) {
      GroupSettings trial = group;
      choices[c].candidates[k](trial);
      const Fit fit = fit_of(facts, trial, globals, image, choices[c].part);
      if (k == 0 || fit < best_fit) {
        best = k;
        best_fit = fit;
      }
      if (fit.exact()) break;
    }
    choices[c].candidates[best](group);
  }
}

}  // namespace

config::GroupSettings propose_definition(const DivisionFacts& facts,
                                         const config::GlobalSettings& globals,
                                         const fastecho::FastEchoImage& image, bool every_area,
                                         std::vector<Note>& notes) {
  GroupSettings group = division_settings(facts, image, notes);
  if (facts.areas.empty()) return group;
  const std::vector<PartChoice> choices = part_choices(facts, globals, image, every_area);
  const std::vector<std::size_t> chosen =
      choose_by_first_area(choices, facts, globals, image, group);
  if (every_area) choose_by_every_area(choices, chosen, facts, globals, image, group);
  return keep_access_rule_whole(group);
}

}  // namespace tolvane::adopt
