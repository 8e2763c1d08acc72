/*
 * Finds the line of tolvane.cfg, or the FastEcho field, behind a place in the composed
 * msgarea.ctl. The constructor pairs the divisions of the text with the definitions that wrote
 * them; entries are found by byte offset instead. source_of settles the definition, then the field
 * a line was written for, and lets the helpers choose among area block, group and global settings.
 * Offsets come from pointer differences, so the texts must be views into the composed text itself.
 * Composition, composed file and expansion are kept by reference or pointer and must outlive the
 * tracer.
 */
#include "core/tracer.h"

#include <algorithm>
#include <cstring>

#include "config/path_mapping.h"
#include "maximus/ctl_syntax.h"
#include "writer/area_entry.h"

namespace tolvane::core {
namespace {

using fastecho::FeArea;

bool has_comment_character(const char* text) {
  return maximus::area_comment_start(text) != std::string_view::npos;
}

// A line number of 0 means the setting was not given: first_set(0, 14) is 14, and first_set(0, 0)
// stays 0.
int first_set(int a, int b) { return a != 0 ? a : b; }

using writer::EntryLayout;

// The line of an area block that gives a field of its area's entry, and
// what it is; nothing where the block gives none (or there is no block).
bool traced_to_block(const config::AreaSettings* block, int field, std::string_view text,
                     const std::string& tag, Source& source) {
  // False sends the caller on to the group's and global settings.
  if (block == nullptr) return false;
  const config::AreaSourceLines& lines = block->lines;
  const auto from = [&](int line, const char* keyword) {
    source.line = line;
    source.subject = std::string(keyword) + " of the area block of " + tag;
    return true;
  };
  // Its take lines stand behind the group's, before the end.
  for (std::size_t t = 0; t < block->take.size(); ++t) {
    // A block's take lines are known by their text, not by field, so this comes before the switch.
    // Blanks at either end don't count. A line that equals one of them is credited to the block
    // whatever field it was written for; lines.take runs parallel to block->take.
    if (maximus::trim_blanks(text) == maximus::trim_blanks(block->take[t])) {
      return from(lines.take[t], "take line");
    }
  }
  switch (field) {
    case EntryLayout::kName:
      if (block->has_name) return from(lines.name, "name");
      return false;
    case EntryLayout::kDesc:
      if (block->has_desc) return from(lines.desc, "desc");
      return false;
    case EntryLayout::kAcs:
      if (block->has_acs) return from(lines.acs, "acs");
      return false;
    case EntryLayout::kStyle:
      // Several settings can shape the one Style line, but a source names a single line: flags
      // goes first, then readonly, then highbit. A readonly of 0 counts as given, a highbit of 0
      // does not.
      if (block->has_flags) return from(lines.flags, "flags");
      if (block->readonly >= 0) return from(lines.readonly, "readonly");
      if (block->highbit != 0) return from(lines.highbit, "highbit");
      return false;
    case EntryLayout::kOrigin:
      if (block->has_origin) return from(lines.origin, "origin");
      return false;
    default:
      return false;
  }
}

// The Desc line: FastEcho's where a text of its holds a comment character
// (which cuts it), else areadesc's where it is given.
Source desc_source(const config::GroupSettings& group, const config::GroupSourceLines& lines,
                   const FeArea* area, const std::string& tag) {
  const char mode = config::areadesc_mode(group);
  const bool from_fastecho =
      area != nullptr &&
      ((config::areadesc_shows_fastecho(mode) && has_comment_character(area->desc)) ||
       (config::areadesc_shows_tag(mode) && has_comment_character(area->name)));
  // Without an areadesc line there is nothing closer to point at than the definition itself.
  if (from_fastecho || lines.areadesc == 0) {
    return {lines.definition, "area " + tag + " description (FastEcho)"};
  }
  return {lines.areadesc, "areadesc of area " + tag};
}

// The Path line: FastEcho's, at the PATHMAP line that maps it.
Source path_source(const core::Composition& composition, const config::GroupSourceLines& lines,
                   const FeArea* area, const std::string& tag) {
  const config::GlobalSettings& globals = composition.inputs.globals;
  // The result indexes the mappings and, in parallel, their line numbers; a negative one means no
  // PATHMAP applies, as does a missing area.
  const int mapping = area != nullptr ? config::find_path_mapping(globals.path_mappings,
                                                                  globals.path_mapping_count,
                                                                  area->path)
                                      : -1;
  if (mapping < 0) return {lines.definition, "area " + tag + " path (FastEcho)"};
  return {composition.inputs.first_pass.lines.path_mappings[mapping],
          "area " + tag + " path (FastEcho, mapped by PATHMAP)"};
}

// The Origin line's text: FastEcho's origin line, the group's origin,
// ORIGIN, or nothing.
Source origin_source(const core::Composition& composition, const core::Definition& definition,
                     const FeArea* area, const std::string& tag) {
  const config::GroupSettings& group = definition.group;
  const config::GroupSourceLines& lines = definition.lines;
  const config::GlobalSourceLines& global_lines = composition.inputs.first_pass.lines;
  if (area != nullptr && writer::fastecho_origin_chosen(*area, group, composition.inputs.globals,
                                                        *composition.inputs.image)) {
    return {first_set(lines.feorigin, global_lines.feorigin),
            "FastEcho origin line " + std::to_string(area->origin_index + 1) + " of area " + tag};
  }
  if (group.origin[0] != '\0') return {lines.origin, "origin of area " + tag};
  if (global_lines.origin != 0) return {global_lines.origin, "ORIGIN of area " + tag};
  return {0, "no ORIGIN, origin or FastEcho origin line gives area " + tag + " a text"};
}

// Which line of tolvane.cfg, or which FastEcho field, a line of an entry
// comes from, by the field the writer wrote it for (text: the line).
Source statement_source(const core::Composition& composition, const core::Definition& definition,
                        const FeArea* area, int field, std::string_view text) {
  const config::GroupSourceLines& lines = definition.lines;
  const std::string tag = area != nullptr ? area->name : "?";
  const config::AreaSettings* block =
      area != nullptr ? composition.inputs.globals.areas.of_tag(area->name) : nullptr;
  Source source;
  // The block is asked first because its settings hold over the group's for this one area.
  if (traced_to_block(block, field, text, tag, source)) return source;
  switch (field) {
    case EntryLayout::kName: return {lines.definition, "area " + tag};
    case EntryLayout::kTag: return {lines.definition, "area " + tag + " tag (FastEcho)"};
    case EntryLayout::kDesc: return desc_source(definition.group, lines, area, tag);
    case EntryLayout::kPath: return path_source(composition, lines, area, tag);
    case EntryLayout::kAcs:
      if (config::areaacs_gives_acs(definition.group)) {
        return {lines.areaacs, "areaacs of area " + tag};
      }
      return {first_set(lines.acs, lines.definition), "acs of area " + tag};
    case EntryLayout::kStyle: return {lines.definition, "style of area " + tag};
    case EntryLayout::kOrigin: return origin_source(composition, definition, area, tag);
    default:
      // Take rows are numbered on from kFirstTake, so field kFirstTake + 2 is the group's third
      // take line, lines.take[2].
      if (field >= EntryLayout::kFirstTake && field < EntryLayout::kEnd) {
        return {lines.take[field - EntryLayout::kFirstTake], "take line of area " + tag};
      }
      return {lines.definition, "area " + tag};
  }
}

// The field of the entry whose line begins at or before offset.
int field_at(const core::ComposedEntry& entry, std::size_t offset) {
  // Stays the answer when no field's start qualifies. Starts count from the entry's own beginning,
  // hence the added entry.offset, and fields the writer left out are skipped.
  int field = EntryLayout::kName;
  for (int f = 0; f < EntryLayout::kFields; ++f) {
    const std::size_t start = entry.layout.start[f];
    if (start != EntryLayout::kNotWritten && entry.offset + start < offset) field = f;
  }
  return field;
}

}  // namespace

Tracer::Tracer(const core::Composition& composition, const maximus::CtlFile& composed,
               const core::ExpandedCtl* expansion)
    : composition_(composition), composed_(composed), expansion_(expansion) {
  // Keeps the indexes of the definitions that write a division, in their order, so that the nth
  // division written leads back to its definition.
  for (std::size_t d = 0; d < composition.definitions.size(); ++d) {
    if (config::writes_division(composition.definitions[d].group)) {
      division_definitions_.push_back(d);
    }
  }
  std::size_t written = 0;
  // Division 0 is never numbered, so the loop starts at 1 and the vector's indexes match those of
  // composed.divisions.
  written_divisions_.push_back(0);
  for (std::size_t d = 1; d < composed.divisions.size(); ++d) {
    // Included divisions must not use up a number, or each later one would be traced to the wrong
    // definition. With divisions 1 and 3 written here and 2 included, the vector becomes 0, 1, 0,
    // 2.
    const bool own = written_offset_of(composed.divisions[d].text.data()) != std::string::npos;
    written_divisions_.push_back(own ? ++written : 0);
  }
}

std::size_t Tracer::written_offset_of(const char* text) const {
  // Only meaningful for a pointer into the composed text's own buffer; a copy of the text would
  // give a senseless offset.
  const std::size_t offset = static_cast<std::size_t>(text - composed_.text->data());
  return expansion_ == nullptr ? offset : expansion_->main_offset_of(offset);
}

// The entry an area of the composed file is, by where its text begins.
const core::ComposedEntry* Tracer::entry_at(const CtlPlace& place) const {
  if (place.on_division || place.division >= composed_.divisions.size()) return nullptr;
  const auto& areas = composed_.divisions[place.division].areas;
  if (place.area >= areas.size()) return nullptr;
  const std::size_t offset = written_offset_of(areas[place.area].whole.data());
  if (offset == std::string::npos) return nullptr;
  const auto& entries = composition_.entries;
  // Finds the first entry that begins after offset; the one before it holds the place. With
  // entries at 0, 120 and 300, offsets 120 and 150 both give the entry at 120. This needs the
  // entries sorted by offset, and an offset before the first gives none.
  const auto after = std::upper_bound(
      entries.begin(), entries.end(), offset,
      [](std::size_t at, const core::ComposedEntry& entry) { return at < entry.offset; });
  return after == entries.begin() ? nullptr : &*(after - 1);
}

const FeArea* Tracer::area_at(const CtlPlace& place) const {
  const core::ComposedEntry* entry = entry_at(place);
  return entry != nullptr ? entry->area : nullptr;
}

const core::Definition* Tracer::definition_of(const CtlPlace& place) const {
  if (place.on_division) {
    // Numbers count from 1, so 0 covers both an included division and an index out of range, and
    // the lookup below subtracts 1.
    const std::size_t written =
        place.division < written_divisions_.size() ? written_divisions_[place.division] : 0;
    if (written == 0 || written > division_definitions_.size()) return nullptr;
    return &composition_.definitions[division_definitions_[written - 1]];
  }
  const core::ComposedEntry* entry = entry_at(place);
  if (entry == nullptr || entry->definition >= composition_.definitions.size()) return nullptr;
  return &composition_.definitions[entry->definition];
}

Source Tracer::left_out_by(const CtlPlace& place, int field) const {
  const core::Definition* definition = definition_of(place);
  const FeArea* area = area_at(place);
  if (definition == nullptr || area == nullptr) return {};
  // Any field other than kTag is handled as the Origin line.
  const bool tag = field == EntryLayout::kTag;
  const std::string keyword = tag ? "notag" : "noorigin";
  // An area block's word, yes or no, holds over its group's.
  const config::AreaSettings* block = composition_.inputs.globals.areas.of_tag(area->name);
  // 1 is the block's yes and 0 its no; any other value, such as the -1 used without a block,
  // leaves the word to the group.
  const int own = block == nullptr ? -1 : tag ? block->notag : block->noorigin;
  if (own == 1) {
    return {tag ? block->lines.notag : block->lines.noorigin,
            keyword + " of the area block of " + area->name};
  }
  const bool group = tag ? definition->group.notag : definition->group.noorigin;
  // A block's no beats the group's yes: with own at 0 and the group's notag set, nothing is
  // reported as leaving the line out.
  if (own == 0 || !group) return {};
  return {tag ? definition->lines.notag : definition->lines.noorigin,
          keyword + " of area " + area->name};
}

Source Tracer::source_of(const CtlPlace& place, TraceHint hint) const {
  Source source;
  const core::Definition* found = definition_of(place);
  if (found == nullptr) return source;
  const core::Definition& definition = *found;
  source.line = definition.lines.definition;
  if (place.on_division) {
    source.subject = "division";
    // The acs line is named only if it gives a non-empty value; otherwise the finding stays at the
    // definition.
    if (hint == TraceHint::kDivisionAccess && definition.lines.acs != 0 &&
        definition.group.acs[0] != '\0') {
      source.line = definition.lines.acs;
    }
    return source;
  }
  if (hint == TraceHint::kLeftOutTag) {
    const Source left_out = left_out_by(place, EntryLayout::kTag);
    // When no notag line explains the missing Tag, the place is traced like any other.
    if (!left_out.subject.empty()) return left_out;
  }
  const FeArea* area = area_at(place);
  // Without a statement index or text there is no line to trace, so the area as a whole is the
  // subject.
  if (place.on_area_name || (place.statement < 0 && place.statement_text == nullptr)) {
    source.subject = "area " + std::string(area != nullptr ? area->name : "?");
    // An area's name is its tag less the strip prefix.
    if (hint == TraceHint::kAreaStrip && definition.lines.strip != 0) {
      source.line = definition.lines.strip;
      source.subject = "strip of area " + std::string(area != nullptr ? area->name : "?");
    }
    return source;
  }
  // The writer's record says which field a line is: pieces of an over-long
  // line and lines a FastEcho text split belong to it, comment lines of
  // take rows count as theirs.
  const char* text = place.statement_text;
  if (text == nullptr) {
    // The statement's text lies in the file's text, however the area was read.
    const maximus::CtlArea& entry = composed_.divisions[place.division].areas[place.area];
    const std::size_t statement = static_cast<std::size_t>(place.statement);
    text = maximus::AreaStatements(entry)[statement].text().data();
  }
  const std::size_t offset = written_offset_of(text);
  // A text from an included file keeps the definition's line with an empty subject.
  if (offset == std::string::npos) return source;
  const auto& entries = composition_.entries;
  // Searched by the statement's own offset, because the field is then read from the layout of the
  // entry that offset falls in.
  const auto after = std::upper_bound(
      entries.begin(), entries.end(), offset,
      [](std::size_t at, const core::ComposedEntry& entry) { return at < entry.offset; });
  if (after == entries.begin()) return source;
  const int field = field_at(*(after - 1), offset);
  // The pointer runs on into the rest of the file, so the line is cut at its first CR or LF before
  // it is compared with the block's take lines.
  const std::string_view line = maximus::trim_left(
      std::string_view(text, std::strcspn(text, "\r\n")));
  source = statement_source(composition_, definition, area, field, line);
  // A text no line gives is the definition's: one finding for its areas.
  if (hint == TraceHint::kOriginText && source.line == 0) {
    source.line = definition.lines.definition;
    source.subject = "origin of area " + std::string(area != nullptr ? area->name : "?");
  }
  return source;
}

}  // namespace tolvane::core
