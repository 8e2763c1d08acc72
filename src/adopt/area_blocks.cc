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

// The takes line of an area's own entry: its part among an entry's.
constexpr int kTakes = EntryLines::kFields;

// A name the writer writes as it stands: no '.' or blank, which it turns
// into '_', and nothing behind it on the MsgArea line.
bool propose_name(const EntryLines& old, AreaSettings& block) {
  std::string_view name, rest;
  maximus::split_first_word(old.value[EntryLines::kName], name, rest);
  if (!rest.empty() || name.find_first_of(". ") != std::string_view::npos ||
      !config::holdable(name, config::kNameLimit)) {
    return false;
  }
  block.has_name = true;
  block.name = std::string(name);
  return true;
}

// The value as written; else without the blanks at its end, which a
// block's line loses (the comparison keeps it only where the compiler
// stores the same, as behind a comment character).
bool propose_text(std::string_view value, std::size_t limit, bool& given, std::string& field) {
  if (!config::holdable(value, limit)) value = maximus::trim_blanks(value);
  if (!config::holdable(value, limit)) return false;
  given = true;
  field = std::string(value);
  return true;
}

// The Tag line left out, or written after all: the tag itself is FastEcho's.
bool propose_tag(const EntryLines& now, const EntryLines& old, AreaSettings& block) {
  if (now.given[EntryLines::kTag] == old.given[EntryLines::kTag]) return false;
  block.notag = old.given[EntryLines::kTag] ? 0 : 1;
  return true;
}

// The Origin line left out, or the text behind its two addresses.
bool propose_origin(const EntryLines& now, const EntryLines& old, AreaSettings& block) {
  if (!old.given[EntryLines::kOrigin]) {
    block.noorigin = 1;
    return true;
  }
  if (!now.given[EntryLines::kOrigin]) block.noorigin = 0;
  std::string_view first, second, text;
  maximus::split_first_word(old.value[EntryLines::kOrigin], first, text);
  maximus::split_first_word(text, second, text);
  return propose_text(text, config::kOriginLimit, block.has_origin, block.origin) ||
         block.noorigin == 0;
}

// What an entry's Style lines say of what the settings give.
struct StyleShown {
  config::MessageFlags flags = 0;
  bool highbit = false, readonly = false;
  std::vector<maximus::StyleFlag> unwritten;  // the words no setting writes
};

StyleShown style_shown(const EntryLines& lines) {
  using maximus::StyleFlag;
  const struct {
    StyleFlag style;
    config::MessageFlags flag;
  } kFlags[] = {{StyleFlag::kPub, config::kFlagPub},
                {StyleFlag::kPvt, config::kFlagPvt},
                {StyleFlag::kAlias, config::kFlagAlias},
                {StyleFlag::kAttach, config::kFlagAttach}};
  // The settings' words from the first Style line, the one tolvane
  // writes; the others are take lines, which may hold any word.
  StyleShown shown;
  bool name_word = false;
  for_each_style_word(lines, [&](std::string_view, const maximus::StyleWord& known, bool first) {
    if (unwritten_style_word(known)) shown.unwritten.push_back(known.flag);
    if (!first) return;
    for (const auto& flag : kFlags) {
      if (known.is(flag.style)) shown.flags |= flag.flag;
    }
    name_word = name_word || known.is(StyleFlag::kAlias) || known.is(StyleFlag::kRealName);
    shown.highbit = shown.highbit || known.is(StyleFlag::kHiBit);
    shown.readonly = shown.readonly || known.is(StyleFlag::kReadOnly);
  });
  if (!name_word) shown.flags |= config::kFlagUserName;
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
  for_each_style_word(old, [&](std::string_view word, const maximus::StyleWord& known, bool) {
    if (!unwritten_style_word(known) ||
        std::find(written.unwritten.begin(), written.unwritten.end(), known.flag) !=
            written.unwritten.end()) {
      return;
    }
    const std::string text(word);
    if (style_row.find(" " + text + " ") != std::string::npos) return;
    style_row += (style_row.empty() ? style_take_begin() : "") + text + " ";
  });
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
  block.take.clear();
  for (std::size_t i = written; i < held; ++i) {
    std::string line(config::holdable_take(old.further_as_written()[i]) ? old.further_as_written()[i]
                                                                      : old.further[i]);
    if (!config::holdable_take(line)) line = single_blanked(line);
    if (!config::holdable_take(line)) {
      block.take.clear();
      return false;
    }
    block.take.push_back(std::move(line));
  }
  return true;
}

bool propose(int part, const EntryLines& now, const EntryLines& old, AreaSettings& block,
             std::string& style_row) {
  switch (part) {
    case EntryLines::kName: return propose_name(old, block);
    case EntryLines::kDesc:
      return propose_text(old.value[part], config::kDescLimit, block.has_desc, block.desc);
    case EntryLines::kAcs:
      return propose_text(old.value[part], config::kAcsLimit, block.has_acs, block.acs);
    case EntryLines::kOrigin: return propose_origin(now, old, block);
    case EntryLines::kTag: return propose_tag(now, old, block);
    case EntryLines::kStyle: return propose_style(now, old, block, style_row);
    case kTakes: return propose_takes(now, old, block);
    default: return false;  // a Path is FastEcho's and PATHMAP's
  }
}

void drop(int part, AreaSettings& block, std::string& style_row) {
  switch (part) {
    case EntryLines::kName: block.has_name = false; break;
    case EntryLines::kDesc: block.has_desc = false; break;
    case EntryLines::kAcs: block.has_acs = false; break;
    case EntryLines::kOrigin:
      block.has_origin = false;
      block.noorigin = -1;
      break;
    case EntryLines::kTag: block.notag = -1; break;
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
  return !block.take.empty() || stores_something(block);
}

}  // namespace

bool stores_something(const AreaSettings& block) {
  return block.leave || block.has_name || block.has_acs || block.has_desc || block.has_origin ||
         block.has_flags || block.highbit != '\0' || block.readonly >= 0 || block.notag >= 0 ||
         block.noorigin >= 0 ||
         !std::all_of(block.take.begin(), block.take.end(), stores_nothing);
}

std::string_view nameable_tag(const char* tag) {
  // Any FastEcho tag fits on the block's line; a run of blanks does not
  // come back from it.
  const std::string_view trimmed = maximus::trim_blanks(tag);
  return !trimmed.empty() && config::holdable(trimmed, fastecho::kAreaNameWidth)
             ? trimmed
             : std::string_view();
}

void propose_area_blocks(const DivisionFacts& facts, const config::GroupSettings& settings,
                         const config::GlobalSettings& globals,
                         const fastecho::FastEchoImage& image,
                         const std::function<void(config::AreaSettings)>& take) {
  EntryComposer plain(settings, globals, image, facts.repeats);
  static constexpr int kParts[] = {EntryLines::kName,  EntryLines::kDesc,   EntryLines::kAcs,
                                   EntryLines::kStyle, EntryLines::kOrigin, kTakes,
                                   EntryLines::kTag,   EntryLines::kPath};
  for (const AdoptedArea& adopted : facts.areas) {
    const EntryLines now = plain.compose(adopted);
    const std::string_view tag = nameable_tag(adopted.area->name);
    if (tag.empty()) continue;
    AreaSettings block;
    block.tag = std::string(tag);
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
    if (gives_anything(block)) take(std::move(block));
  }
}

bool merge_area_block(config::AreaSettings& into, const config::AreaSettings& other) {
  const auto text = [](bool& given, std::string& value, bool other_given,
                       const std::string& other_value) {
    if (!other_given) return true;
    if (given) return value == other_value;
    given = true;
    value = other_value;
    return true;
  };
  const auto choice = [](auto& value, auto other_value, auto unset) {
    if (other_value == unset) return true;
    if (value != unset) return value == other_value;
    value = other_value;
    return true;
  };
  if (into.leave != other.leave) return false;
  if (!text(into.has_name, into.name, other.has_name, other.name) ||
      !text(into.has_acs, into.acs, other.has_acs, other.acs) ||
      !text(into.has_desc, into.desc, other.has_desc, other.desc) ||
      !text(into.has_origin, into.origin, other.has_origin, other.origin) ||
      !choice(into.highbit, other.highbit, '\0') || !choice(into.readonly, other.readonly, -1) ||
      !choice(into.notag, other.notag, -1) || !choice(into.noorigin, other.noorigin, -1)) {
    return false;
  }
  if (other.has_flags) {
    if (into.has_flags && into.flags != other.flags) return false;
    into.has_flags = true;
    into.flags = other.flags;
  }
  // Take lines agree where their statements do; comment lines, which
  // store nothing, stay only where all have them alike.
  if (into.take == other.take) return true;
  const auto statements = [](const std::vector<std::string>& rows) {
    std::vector<std::string> kept;
    for (const std::string& row : rows) {
      if (!stores_nothing(row)) kept.push_back(row);
    }
    return kept;
  };
  into.take = statements(into.take);
  return into.take == statements(other.take);
}

namespace {

// How well composed lines give a part of an entry: as written, as the
// compiler keeps it, or not.
int part_rank(const EntryLines& composed, const EntryLines& old, int part) {
  if (same_part(composed, old, part, true)) return 2;
  return same_part(composed, old, part, false) ? 1 : 0;
}

}  // namespace

bool block_serves(const AdoptedArea& adopted, const DivisionFacts& facts,
                  const config::GroupSettings& settings, const config::GlobalSettings& globals,
                  const fastecho::FastEchoImage& image, const AreaSettings* proposed,
                  const AreaSettings& block) {
  // The lines look into their composer's text: both composers live on.
  const config::GroupSettings before_settings =
      proposed == nullptr ? settings : config::with_area_settings(settings, *proposed);
  const config::GroupSettings after_settings = config::with_area_settings(settings, block);
  EntryComposer before_composer(before_settings, globals, image, facts.repeats, proposed);
  EntryComposer after_composer(after_settings, globals, image, facts.repeats, &block);
  const EntryLines& before = before_composer.compose(adopted);
  const EntryLines& after = after_composer.compose(adopted);
  static constexpr int kParts[] = {EntryLines::kName,   EntryLines::kDesc, EntryLines::kAcs,
                                   EntryLines::kStyle,  EntryLines::kOrigin, kTakes,
                                   EntryLines::kTag};
  // What the compiler kept alike, it keeps alike: bytes alone may differ.
  for (const int part : kParts) {
    if (part_rank(after, adopted.lines, part) == 0 && part_rank(before, adopted.lines, part) > 0) {
      return false;
    }
  }
  return true;
}

}  // namespace tolvane::adopt
