#include "adopt/area_blocks.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "adopt/entry_composer.h"
#include "config/config_text.h"
#include "maximus/compiled_area.h"
#include "maximus/ctl_syntax.h"

namespace tolvane::adopt {
namespace {

using config::AreaSettings;
using Field = EntryLines::Field;

constexpr std::size_t kNameLimit = sizeof config::GroupSettings{}.name - 1;
constexpr std::size_t kAcsLimit = sizeof config::GroupSettings{}.acs - 1;
constexpr std::size_t kDescLimit = sizeof config::GroupSettings{}.desc - 1;
constexpr std::size_t kOriginLimit = sizeof config::GroupSettings{}.origin - 1;
// The takes line of an area's own entry: its part among an entry's.
constexpr int kTakes = EntryLines::kFields;

// A name the writer writes as it stands: no '.' or blank, which it turns
// into '_', and nothing behind it on the MsgArea line.
bool propose_name(const EntryLines& old, AreaSettings& block) {
  std::string_view name, rest;
  maximus::split_first_word(old.value[EntryLines::kName], name, rest);
  if (!rest.empty() || name.find_first_of(". ") != std::string_view::npos ||
      !config::holdable(name, kNameLimit)) {
    return false;
  }
  block.has_name = true;
  block.name = std::string(name);
  return true;
}

bool propose_text(std::string_view value, std::size_t limit, bool& given, std::string& field) {
  if (!config::holdable(value, limit)) return false;
  given = true;
  field = std::string(value);
  return true;
}

// The text behind an Origin line's two addresses.
bool propose_origin(const EntryLines& old, AreaSettings& block) {
  std::string_view first, second, text;
  maximus::split_first_word(old.value[EntryLines::kOrigin], first, text);
  maximus::split_first_word(text, second, text);
  return propose_text(text, kOriginLimit, block.has_origin, block.origin);
}

// What an entry's Style lines say of what the settings give.
struct StyleShown {
  config::MessageFlags flags = 0;
  bool highbit = false, readonly = false;
  std::vector<std::string> unwritten;  // names of the words no setting writes
};

StyleShown style_shown(const EntryLines& lines) {
  const struct {
    const char* name;
    config::MessageFlags flag;
  } kFlags[] = {{"Pub", config::kFlagPub},
                {"Pvt", config::kFlagPvt},
                {"Alias", config::kFlagAlias},
                {"Attach", config::kFlagAttach}};
  StyleShown shown;
  for (const std::string_view line : style_lines(lines)) {
    for (const std::string& word : maximus::split_blanks(line)) {
      const char* name = maximus::style_word_name(word);
      if (name == nullptr) continue;
      const std::string_view known = name;
      for (const auto& flag : kFlags) {
        if (known == flag.name) shown.flags |= flag.flag;
      }
      shown.highbit = shown.highbit || known == "HiBit";
      shown.readonly = shown.readonly || known == "ReadOnly";
      if (unwritten_style_word(name)) shown.unwritten.emplace_back(known);
    }
  }
  return shown;
}

// What of the flag words, highbit and readonly the entry's Style shows
// otherwise than the definition writes, and the words no setting writes
// as a Style line of their own.
bool propose_style(const EntryLines& now, const EntryLines& old, AreaSettings& block,
                   std::string& style_row) {
  const StyleShown written = style_shown(now), held = style_shown(old);
  if (written.flags != held.flags) {
    block.has_flags = true;
    block.flags = held.flags;
  }
  if (written.highbit != held.highbit) block.highbit = held.highbit ? 'y' : 'n';
  if (written.readonly != held.readonly) block.readonly = held.readonly ? 1 : 0;
  style_row.clear();
  for (const std::string_view line : style_lines(old)) {
    for (const std::string& word : maximus::split_blanks(line)) {
      const char* name = maximus::style_word_name(word);
      if (!unwritten_style_word(name) ||
          std::find(written.unwritten.begin(), written.unwritten.end(), name) !=
              written.unwritten.end()) {
        continue;
      }
      if (style_row.find(" " + word) != std::string::npos) continue;
      style_row += (style_row.empty() ? "Style " : "") + word + " ";
    }
  }
  if (!style_row.empty()) style_row.pop_back();
  if (!config::holdable_take(style_row)) style_row.clear();
  return block.has_flags || block.highbit != '\0' || block.readonly >= 0 || !style_row.empty();
}

// The lines behind those the definition writes, where the entry begins
// with them: as written where tolvane reads them back so, else without the
// blanks in front, which the compiler passes over, else with each run of
// blanks one, as the compiler reads a statement's words.
bool propose_takes(const EntryLines& now, const EntryLines& old, AreaSettings& block) {
  const std::size_t written = now.further.size();
  const std::size_t held = old.further.size();
  if (written >= held || held - written > config::kTakeRows) return false;
  for (std::size_t i = 0; i < written; ++i) {
    if (now.further[i] != old.further[i]) return false;
  }
  // Comment lines alone store nothing: no block for them.
  bool statement = false;
  block.take.clear();
  for (std::size_t i = written; i < held; ++i) {
    std::string line(config::holdable_take(old.further_as_written[i]) ? old.further_as_written[i]
                                                                      : old.further[i]);
    if (!config::holdable_take(line)) line = single_blanked(line);
    if (!config::holdable_take(line)) {
      block.take.clear();
      return false;
    }
    statement = statement || !maximus::is_comment_character(old.further[i][0]);
    block.take.push_back(std::move(line));
  }
  if (!statement) block.take.clear();
  return statement;
}

bool propose(int part, const EntryLines& now, const EntryLines& old, AreaSettings& block,
             std::string& style_row) {
  switch (part) {
    case EntryLines::kName: return propose_name(old, block);
    case EntryLines::kDesc:
      return propose_text(old.value[part], kDescLimit, block.has_desc, block.desc);
    case EntryLines::kAcs:
      return propose_text(old.value[part], kAcsLimit, block.has_acs, block.acs);
    case EntryLines::kOrigin: return propose_origin(old, block);
    case EntryLines::kStyle: return propose_style(now, old, block, style_row);
    case kTakes: return propose_takes(now, old, block);
    default: return false;  // Tag and Path are FastEcho's and PATHMAP's
  }
}

void drop(int part, AreaSettings& block, std::string& style_row) {
  switch (part) {
    case EntryLines::kName: block.has_name = false; break;
    case EntryLines::kDesc: block.has_desc = false; break;
    case EntryLines::kAcs: block.has_acs = false; break;
    case EntryLines::kOrigin: block.has_origin = false; break;
    case EntryLines::kStyle:
      block.has_flags = false;
      block.highbit = '\0';
      block.readonly = -1;
      style_row.clear();
      break;
    case kTakes: block.take.clear(); break;
    default: break;
  }
}

AreaSettings with_style_row(AreaSettings block, const std::string& style_row) {
  if (!style_row.empty() && block.take.size() < config::kTakeRows) block.take.push_back(style_row);
  return block;
}

bool gives_anything(const AreaSettings& block) {
  return block.has_name || block.has_acs || block.has_desc || block.has_origin ||
         block.has_flags || block.highbit != '\0' || block.readonly >= 0 || !block.take.empty();
}

// A tag tolvane.cfg can name: a block's line loses blanks at its ends and
// makes a run of them one.
bool nameable(const char* tag) { return tag[0] != '\0' && config::holdable(tag, 255); }

}  // namespace

std::vector<AreaSettings> propose_area_blocks(const DivisionFacts& facts,
                                              const config::GroupSettings& settings,
                                              const config::GlobalSettings& globals,
                                              const fastecho::FastEchoImage& image) {
  std::vector<AreaSettings> blocks;
  EntryComposer plain(settings, globals, image, facts.repeats);
  static constexpr int kParts[] = {EntryLines::kName,  EntryLines::kDesc,   EntryLines::kAcs,
                                   EntryLines::kStyle, EntryLines::kOrigin, kTakes,
                                   EntryLines::kTag,   EntryLines::kPath};
  for (const AdoptedArea& adopted : facts.areas) {
    const EntryLines now = plain.compose(adopted);
    if (!nameable(adopted.area->name)) continue;
    AreaSettings block;
    block.tag = adopted.area->name;
    std::string style_row;  // a take line behind the others
    std::vector<int> proposed;
    for (const int part : kParts) {
      if (same_part(now, adopted.lines, part, true)) continue;
      if (propose(part, now, adopted.lines, block, style_row)) proposed.push_back(part);
    }
    if (proposed.empty()) continue;
    // What does not give the area's line, as written or as the compiler
    // keeps it where it kept it otherwise, is dropped again.
    const AreaSettings trial = with_style_row(block, style_row);
    const config::GroupSettings own_settings = config::with_area_settings(settings, trial);
    EntryComposer own(own_settings, globals, image, facts.repeats, &trial);
    const EntryLines then = own.compose(adopted);
    for (const int part : proposed) {
      const bool exact = same_part(then, adopted.lines, part, true);
      const bool mends = (!same_part(now, adopted.lines, part, false) &&
                          same_part(then, adopted.lines, part, false)) ||
                         (part == EntryLines::kStyle &&
                          style_lines_apart(then, adopted.lines) < style_lines_apart(now, adopted.lines));
      if (!exact && !mends) drop(part, block, style_row);
    }
    block = with_style_row(std::move(block), style_row);
    if (gives_anything(block)) blocks.push_back(std::move(block));
  }
  return blocks;
}

}  // namespace tolvane::adopt
