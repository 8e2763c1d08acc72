#include "adopt/setting_candidates.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "adopt/entry_composer.h"
#include "config/config_text.h"
#include "maximus/compiled_area.h"
#include "writer/area_name.h"

namespace tolvane::adopt {
namespace {

using config::GroupSettings;
using config::holdable;
using config::holdable_take;

template <std::size_t N>
void store(char (&field)[N], std::string_view text) {
  config::copy_text(field, text);
}

// An area's name as the compiler reads it: up to a blank, ';' and '%' kept.
std::string_view area_name_of(const EntryLines& lines) {
  std::string_view name, rest;
  maximus::split_first_word(lines.value[EntryLines::kName], name, rest);
  return name;
}

// True when name is the tag with '.' and ' ' written as '_'.
bool is_underscored_tag(std::string_view name, std::string_view tag) {
  return name.size() == tag.size() &&
         std::equal(name.begin(), name.end(), tag.begin(), [](char n, char t) {
           return n == (t == '.' || t == ' ' ? '_' : t);
         });
}

}  // namespace

// Area names: a prefix taken off the tags, none, or numbers.
std::vector<Candidate> name_candidates(const DivisionFacts& facts) {
  std::vector<Candidate> candidates;
  for (const AdoptedArea& adopted : facts.areas) {
    const std::string_view name_view = area_name_of(adopted.lines);
    if (is_underscored_tag(name_view, adopted.area->name)) continue;
    const std::string name(name_view);
    const std::string tag = underscored(adopted.area->name);
    if (name.size() >= tag.size() || tag.compare(tag.size() - name.size(), name.size(), name) != 0) {
      continue;
    }
    std::string strip(adopted.area->name, tag.size() - name.size());
    std::replace(strip.begin(), strip.end(), ' ', '_');
    if (strip != "#" && holdable(strip, config::kStripLimit)) {
      candidates.push_back([strip](GroupSettings& g) { store(g.strip, strip); });
    }
    break;
  }
  candidates.push_back([](GroupSettings& g) { g.strip[0] = '\0'; });
  const std::string_view first = facts.areas.empty() ? "" : area_name_of(facts.areas[0].lines);
  if (maximus::is_digits(first)) {
    for (std::uint8_t numlen = 0; numlen <= 9; ++numlen) {
      candidates.push_back([numlen](GroupSettings& g) {
        store(g.strip, "#");
        g.numlen = numlen;
      });
    }
  }
  return candidates;
}

namespace {

// How many areas the description texts are sought in: the first one's
// line may be cut where Maximus stops reading, and then tells no text.
constexpr std::size_t kDescribingAreas = 8;

}  // namespace

// The description modes, each with the texts the first areas show; those
// that take more from FastEcho first, as they hold for more areas.
std::vector<Candidate> description_candidates(const DivisionFacts& facts) {
  std::vector<std::string> modes = {"", "4", "3", "2", "1"};
  std::vector<std::string> texts[5];  // per mode digit 1 to 4
  const auto add = [&texts](char mode, const std::string& text) {
    std::vector<std::string>& known = texts[mode - '0'];
    const std::string setting = std::string(1, mode) + " " + text;
    if (holdable(text, config::kAreadescTextLimit) &&
        std::find(known.begin(), known.end(), setting) == known.end()) {
      known.push_back(setting);
    }
  };
  for (std::size_t a = 0; a < std::min(facts.areas.size(), kDescribingAreas); ++a) {
    const AdoptedArea& adopted = facts.areas[a];
    const std::string value(adopted.lines.value[EntryLines::kDesc]);
    // The value is read without the blanks in front of it: a tag's too.
    const std::string tag = std::string(maximus::trim_left(adopted.area->name)) + " ";
    const std::string own(adopted.area->desc);
    // The text between a front and a back, with the blank behind it.
    const auto text_between = [&](const std::string& front, const std::string& back, char mode) {
      if (value.size() < front.size() + back.size() + 2) return;
      if (value.compare(0, front.size(), front) != 0) return;
      if (value.compare(value.size() - back.size(), back.size(), back) != 0) return;
      const std::string middle = value.substr(front.size(), value.size() - front.size() - back.size());
      if (middle.back() == ' ') add(mode, middle.substr(0, middle.size() - 1));
    };
    text_between(tag, own, '4');
    text_between("", own, '3');
    text_between(tag, "", '2');
    text_between("", "", '1');
  }
  for (const char mode : {'4', '3', '2', '1'}) {
    for (const std::string& text : texts[mode - '0']) modes.push_back(text);
  }
  std::vector<Candidate> candidates;
  for (const std::string& mode : modes) {
    candidates.push_back([mode](GroupSettings& g) { store(g.areadesc, mode); });
  }
  return candidates;
}

namespace {

// How many of the areas' own access rules are tried.
constexpr std::size_t kRulesTried = 8;

}  // namespace

std::vector<Candidate> access_candidates(const DivisionFacts& facts) {
  std::vector<Candidate> candidates = {
      [](GroupSettings& g) { g.areaacs[0] = '\0'; },
      [](GroupSettings& g) { store(g.areaacs, "%r"); },
      [](GroupSettings& g) { store(g.areaacs, "%w"); }};
  // The areas' own rules, the first area's first, each once.
  std::vector<std::string_view> rules;
  for (const AdoptedArea& adopted : facts.areas) {
    const std::string_view rule = adopted.lines.value[EntryLines::kAcs];
    if (std::find(rules.begin(), rules.end(), rule) != rules.end()) continue;
    rules.push_back(rule);
    if (rules.size() == kRulesTried) break;
  }
  for (const std::string_view rule : rules) {
    const bool level_word = config::area_access_of(rule) != config::AreaAccess::kRule;
    if (level_word || !holdable(rule, config::kAreaacsLimit)) continue;
    candidates.push_back([rule = std::string(rule)](GroupSettings& g) { store(g.areaacs, rule); });
  }
  return candidates;
}

namespace {

// The flag words an area's Style line shows, as a kind's flags setting
// gives them: the writer's defaults (echomail public, netmail private,
// local both) need none. Attach shows only on Squish.
config::MessageFlags shown_flags(const AdoptedArea& adopted, int kind, bool& attach) {
  bool pub = false, pvt = false, alias = false, real_name = false;
  attach = false;
  std::string_view rest = maximus::trim_left(adopted.lines.value[EntryLines::kStyle]), word;
  using maximus::StyleFlag;
  while (!rest.empty()) {
    maximus::split_first_word(rest, word, rest);
    const maximus::StyleWord known = maximus::style_word(word);
    pub = pub || known.is(StyleFlag::kPub);
    pvt = pvt || known.is(StyleFlag::kPvt);
    alias = alias || known.is(StyleFlag::kAlias);
    real_name = real_name || known.is(StyleFlag::kRealName);
    attach = attach || known.is(StyleFlag::kAttach);
  }
  config::MessageFlags f = 0;
  if (kind == fastecho::kEchomail) {
    if (pvt) f |= config::kFlagPvt | (pub ? config::kFlagPub : 0);
  } else if (kind == fastecho::kNetmail) {
    if (pub) f |= config::kFlagPub | (pvt ? config::kFlagPvt : 0);
  } else if (pub != pvt) {
    f |= pub ? config::kFlagPub : config::kFlagPvt;
  }
  if (alias) f |= config::kFlagAlias;
  if (!alias && !real_name) f |= config::kFlagUserName;
  return f;
}

}  // namespace

// The flag words of each kind of area as its first area shows them, then
// as many of its areas do (where area blocks say the others); the
// high-bit setting as it stands or forced either way; read-only as the
// first area is, then otherwise.
std::vector<Candidate> style_candidates(const DivisionFacts& facts, bool every_area) {
  config::MessageFlags first[3] = {};
  bool seen[3] = {}, seen_on_squish[3] = {};
  // Counted on Squish areas, which show Attach, where a kind has them.
  std::map<config::MessageFlags, std::size_t> counts[3], squish_counts[3];
  bool read_only = false;
  if (!facts.areas.empty()) {
    for (const std::string& word :
         maximus::split_blanks(facts.areas[0].lines.value[EntryLines::kStyle])) {
      read_only = read_only || maximus::style_word(word).is(maximus::StyleFlag::kReadOnly);
    }
  }
  for (const AdoptedArea& adopted : facts.areas) {
    const int kind = fastecho::area_kind(*adopted.area);
    if (kind > fastecho::kLocal) continue;
    const bool squish = fastecho::message_base(*adopted.area) == fastecho::kSquish;
    // The first areas of each kind tell the first choice.
    if (!every_area && seen[kind] && (seen_on_squish[kind] || !squish)) continue;
    bool attach = false;
    const config::MessageFlags flags = shown_flags(adopted, kind, attach);
    ++counts[kind][flags];
    if (squish) ++squish_counts[kind][flags | (attach ? config::kFlagAttach : 0)];
    // Attach shows only on Squish: the first Squish area of a kind tells it.
    if (squish && !seen_on_squish[kind]) {
      seen_on_squish[kind] = true;
      if (attach) first[kind] |= config::kFlagAttach;
    }
    if (!seen[kind]) first[kind] |= flags;
    seen[kind] = true;
  }
  // Per kind, the values most of its areas show, up to three, beside the
  // first area's; each tried with the other kinds as their first areas.
  constexpr std::size_t kValuesTried = 3;
  std::vector<std::array<config::MessageFlags, 3>> sets = {{first[0], first[1], first[2]}};
  for (int kind = 0; kind < 3 && every_area; ++kind) {
    const auto& counted = squish_counts[kind].empty() ? counts[kind] : squish_counts[kind];
    std::vector<std::pair<std::size_t, config::MessageFlags>> by_count;
    for (const auto& [flags, count] : counted) by_count.emplace_back(count, flags);
    std::stable_sort(by_count.begin(), by_count.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t v = 0; v < by_count.size() && v < kValuesTried; ++v) {
      if (by_count[v].second == first[kind]) continue;
      sets.push_back(sets[0]);
      sets.back()[static_cast<std::size_t>(kind)] = by_count[v].second;
    }
  }
  std::vector<Candidate> candidates;
  for (const auto& flags : sets) {
    for (const bool readonly : {read_only, !read_only}) {
      for (const char highbit : {'\0', 'y', 'n'}) {
        candidates.push_back([=](GroupSettings& g) {
          g.echo_flags = flags[fastecho::kEchomail];
          g.net_flags = flags[fastecho::kNetmail];
          g.local_flags = flags[fastecho::kLocal];
          g.readonly = readonly ? 1 : 0;
          g.highbit = highbit;
        });
      }
    }
  }
  return candidates;
}


// The group's own origin text or none, and FastEcho's origin lines or not.
std::vector<Candidate> origin_candidates(const DivisionFacts& facts,
                                         const config::GlobalSettings& globals,
                                         const fastecho::FastEchoImage& image) {
  // The texts the first areas show, each once; the first area without an
  // origin line of FastEcho's among them.
  std::vector<std::string> texts = {""};
  const std::vector<std::string_view> shown = origin_texts(facts);
  const auto add = [&texts](std::string_view text) {
    if (holdable(text, config::kOriginLimit) && std::find(texts.begin(), texts.end(), text) == texts.end()) {
      texts.emplace_back(text);
    }
  };
  if (!shown.empty()) add(shown[0]);
  for (std::size_t i = 0; i < facts.areas.size(); ++i) {
    if (fastecho::fastecho_origin_of_area(image, *facts.areas[i].area) != nullptr) continue;
    add(shown[i]);
    break;
  }
  for (std::size_t i = 1; i < std::min(facts.areas.size(), kDescribingAreas); ++i) add(shown[i]);
  // A group's feorigin matters where it says other than FEORIGIN.
  const char other_choice = globals.feorigin ? 'n' : 'y';
  std::vector<Candidate> candidates;
  // No Origin line at all, first where the first area has none.
  const Candidate none = [](GroupSettings& g) {
    g.noorigin = 1;
    g.origin[0] = '\0';
    g.feorigin = '\0';
  };
  const bool first_has_none = !facts.areas.empty() && !facts.areas[0].lines.given[EntryLines::kOrigin];
  const bool some_have_none =
      std::any_of(facts.areas.begin(), facts.areas.end(),
                  [](const AdoptedArea& a) { return !a.lines.given[EntryLines::kOrigin]; });
  if (first_has_none) candidates.push_back(none);
  for (const std::string& text : texts) {
    for (const char feorigin : {'\0', other_choice}) {
      candidates.push_back([=](GroupSettings& g) {
        g.noorigin = 0;
        store(g.origin, text);
        g.feorigin = feorigin;
      });
    }
  }
  if (some_have_none && !first_has_none) candidates.push_back(none);
  return candidates;
}


// The Tag line written, or left out where the first area, then some, has
// none.
std::vector<Candidate> tag_candidates(const DivisionFacts& facts) {
  const Candidate tagged = [](GroupSettings& g) { g.notag = 0; };
  const Candidate untagged = [](GroupSettings& g) { g.notag = 1; };
  const auto without = [](const AdoptedArea& a) { return !a.lines.given[EntryLines::kTag]; };
  if (std::none_of(facts.areas.begin(), facts.areas.end(), without)) return {tagged};
  if (without(facts.areas[0])) return {untagged, tagged};
  return {tagged, untagged};
}

namespace {

// A statement of those each entry has, given again: read as the later
// one, it is the setting's, not a take line's.
bool is_entry_statement(std::string_view line) {
  const EntryLines::Field field = statement_field(line);
  return field != EntryLines::kFields && field != EntryLines::kName;
}

// More shared lines than take rows: comment lines, which store nothing,
// give way to statements, the last first.
void fit_take_rows(std::vector<std::string>& rows) {
  for (std::size_t r = rows.size(); r-- > 0 && rows.size() > config::kTakeRows;) {
    if (stores_nothing(rows[r])) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(r));
  }
  if (rows.size() > config::kTakeRows) rows.resize(config::kTakeRows);
}

// The Style words no setting writes (Hidden, Anon, ...) that every area's
// Style lines hold, as the first area writes them: a take line of them.
std::string shared_style_row(const DivisionFacts& facts) {
  if (facts.areas.empty()) return "";
  // The first area's words no setting writes, each once; mostly none.
  std::vector<std::pair<maximus::StyleFlag, std::string_view>> words;
  for_each_style_word(facts.areas[0].lines,
                      [&words](std::string_view word, const maximus::StyleWord& known, bool) {
                        if (!unwritten_style_word(known)) return;
                        for (const auto& kept : words) {
                          if (kept.first == known.flag) return;
                        }
                        words.emplace_back(known.flag, word);
                      });
  for (std::size_t a = 1; a < facts.areas.size() && !words.empty(); ++a) {
    std::vector<bool> held(words.size(), false);
    for_each_style_word(facts.areas[a].lines,
                        [&](std::string_view, const maximus::StyleWord& known, bool) {
                          for (std::size_t w = 0; w < words.size(); ++w) {
                            if (known.is(words[w].first)) held[w] = true;
                          }
                        });
    for (std::size_t w = words.size(); w-- > 0;) {
      if (!held[w]) words.erase(words.begin() + static_cast<std::ptrdiff_t>(w));
    }
  }
  std::string row;
  for (const auto& word : words) {
    row += (row.empty() ? style_take_begin() : " ") + std::string(word.second);
  }
  return holdable_take(row) ? row : "";
}

enum class TakeForm { kAsWritten, kTrimmed, kSingleBlanked };

// The other lines every area has, in the first area's order, as take rows
// in one form: as written, without the blanks in front of them (which the
// compiler passes over), or with one blank for each run of them. Where
// style_row is given, the Style lines are left to it (left_to_style_row
// tells whether there was one). holds is false where a shared line cannot
// be held in that form.
std::vector<std::string> shared_take_rows(const DivisionFacts& facts, TakeForm form,
                                          const std::string& style_row, bool& holds,
                                          bool& left_to_style_row) {
  std::vector<std::string> rows;
  holds = true;
  if (facts.areas.empty()) return rows;
  const bool as_written = form == TakeForm::kAsWritten;
  const EntryLines& first = facts.areas[0].lines;
  const auto& first_lines = as_written ? first.further_as_written() : first.further;
  // Areas whose other lines are the first one's, as tolvane writes them,
  // need no search.
  std::vector<const AdoptedArea*> others;
  for (std::size_t a = 1; a < facts.areas.size(); ++a) {
    const EntryLines& lines = facts.areas[a].lines;
    if ((as_written ? lines.further_as_written() : lines.further) != first_lines) {
      others.push_back(&facts.areas[a]);
    }
  }
  // How often each area has each line: a line the first area has n times
  // is shared n times at most. Counted once, as an area may hold tens of
  // thousands of lines.
  using Counts = std::unordered_map<std::string_view, std::size_t>;
  std::vector<Counts> other_counts(others.size());
  for (std::size_t o = 0; o < others.size(); ++o) {
    for (const std::string_view line :
         as_written ? others[o]->lines.further_as_written() : others[o]->lines.further) {
      ++other_counts[o][line];
    }
  }
  Counts first_counts;
  for (std::size_t i = 0; i < first.further.size(); ++i) {
    const std::string_view line = first_lines[i];
    const std::size_t times = ++first_counts[line];
    const bool shared = std::all_of(other_counts.begin(), other_counts.end(),
                                    [&](const Counts& counts) {
                                      const auto found = counts.find(line);
                                      return found != counts.end() && found->second >= times;
                                    });
    if (!shared) continue;
    if (form == TakeForm::kSingleBlanked && is_entry_statement(line)) continue;  // read twice
    if (!style_row.empty() && statement_field(line) == EntryLines::kStyle) {
      left_to_style_row = true;
      continue;
    }
    const std::string row =
        form == TakeForm::kSingleBlanked ? single_blanked(line) : std::string(line);
    if (!(as_written ? holdable_take(row) : holdable(row, config::kTakeLimit))) {
      holds = false;
      continue;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

// The take lines every area has, in each form; a line only some areas
// have, or that tolvane.cfg cannot hold, is left to the comparison. Where
// the areas share Style words no setting writes, those words as a row of
// their own first, in place of the Style lines every area has; where there
// are such lines, then those lines as they stand, which give them back
// where the row's words are not all they hold (a word the compiler does
// not know) or stand elsewhere.
std::vector<Candidate> take_candidates(const DivisionFacts& facts) {
  std::vector<Candidate> candidates;
  const std::string shared_style = shared_style_row(facts);
  bool left_to_style_row = false;
  for (const bool with_style_row : {true, false}) {
    if (with_style_row ? shared_style.empty() : !shared_style.empty() && !left_to_style_row) {
      continue;
    }
    const std::string style_row = with_style_row ? shared_style : std::string();
    bool trimmed_held = false;
    for (const TakeForm form :
         {TakeForm::kAsWritten, TakeForm::kTrimmed, TakeForm::kSingleBlanked}) {
      if (form == TakeForm::kSingleBlanked && trimmed_held) break;  // the same rows
      bool holds = true;
      std::vector<std::string> rows =
          shared_take_rows(facts, form, style_row, holds, left_to_style_row);
      if (form == TakeForm::kAsWritten && !holds) continue;
      if (form == TakeForm::kTrimmed) trimmed_held = holds;
      if (!style_row.empty()) rows.push_back(style_row);
      fit_take_rows(rows);
      candidates.push_back([rows](GroupSettings& g) {
        for (std::size_t r = 0; r < config::kTakeRows; ++r) {
          store(g.take[r], r < rows.size() ? std::string_view(rows[r]) : std::string_view());
        }
      });
    }
  }
  return candidates;
}

}  // namespace tolvane::adopt
