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

int first_set(int a, int b) { return a != 0 ? a : b; }

using writer::EntryLayout;

// The line of an area block that gives a field of its area's entry, and
// what it is; nothing where the block gives none (or there is no block).
bool traced_to_block(const config::AreaSettings* block, int field, std::string_view text,
                     const std::string& tag, Source& source) {
  if (block == nullptr) return false;
  const config::AreaSourceLines& lines = block->lines;
  const auto from = [&](int line, const char* keyword) {
    source.line = line;
    source.subject = std::string(keyword) + " of the area block of " + tag;
    return true;
  };
  // Its take lines stand behind the group's, before the end.
  for (std::size_t t = 0; t < block->take.size(); ++t) {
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

// Which line of tolvane.cfg, or which FastEcho field, a line of an entry
// comes from, by the field the writer wrote it for (text: the line).
void trace_statement(const core::Composition& composition, const core::Definition& definition,
                     const FeArea* area, int field, std::string_view text, Source& source) {
  const config::GroupSettings& group = definition.group;
  const config::GroupSourceLines& lines = definition.lines;
  const std::string tag = area != nullptr ? area->name : "?";
  source.line = lines.definition;
  const config::AreaSettings* block =
      area != nullptr ? composition.inputs.globals.areas.of_tag(area->name) : nullptr;
  if (traced_to_block(block, field, text, tag, source)) return;
  switch (field) {
    case EntryLayout::kName:
      source.subject = "area " + tag;
      return;
    case EntryLayout::kTag:
      source.subject = "area " + tag + " tag (FastEcho)";
      return;
    case EntryLayout::kDesc: {
      const char mode = config::areadesc_mode(group);
      const bool shows_desc = config::areadesc_shows_fastecho(mode);
      const bool shows_tag = config::areadesc_shows_tag(mode);
      const bool from_fastecho =
          area != nullptr && ((shows_desc && has_comment_character(area->desc)) ||
                              (shows_tag && has_comment_character(area->name)));
      if (from_fastecho || lines.areadesc == 0) {
        source.subject = "area " + tag + " description (FastEcho)";
      } else {
        source.line = lines.areadesc;
        source.subject = "areadesc of area " + tag;
      }
      return;
    }
    case EntryLayout::kPath: {
      const config::GlobalSettings& globals = composition.inputs.globals;
      const int mapping =
          area != nullptr ? config::find_path_mapping(globals.path_mappings,
                                                      globals.path_mapping_count, area->path)
                          : -1;
      if (mapping < 0) {
        source.subject = "area " + tag + " path (FastEcho)";
      } else {
        source.line = composition.inputs.first_pass.lines.path_mappings[mapping];
        source.subject = "area " + tag + " path (FastEcho, mapped by PATHMAP)";
      }
      return;
    }
    case EntryLayout::kAcs:
      if (config::areaacs_gives_acs(group)) {
        source.line = lines.areaacs;
        source.subject = "areaacs of area " + tag;
      } else {
        source.line = first_set(lines.acs, lines.definition);
        source.subject = "acs of area " + tag;
      }
      return;
    case EntryLayout::kStyle:
      source.subject = "style of area " + tag;
      return;
    case EntryLayout::kOrigin:
      if (area != nullptr &&
          writer::fastecho_origin_chosen(*area, group, composition.inputs.globals,
                                         *composition.inputs.image)) {
        source.line = first_set(lines.feorigin, composition.inputs.first_pass.lines.feorigin);
        source.subject = "FastEcho origin line " + std::to_string(area->origin_index + 1) +
                             " of area " + tag;
      } else if (group.origin[0] != '\0') {
        source.line = lines.origin;
        source.subject = "origin of area " + tag;
      } else if (composition.inputs.first_pass.lines.origin != 0) {
        source.line = composition.inputs.first_pass.lines.origin;
        source.subject = "ORIGIN of area " + tag;
      } else {
        source.line = 0;
        source.subject = "no ORIGIN, origin or FastEcho origin line gives area " + tag + " a text";
      }
      return;
    default:
      if (field >= EntryLayout::kFirstTake && field < EntryLayout::kEnd) {
        source.line = lines.take[field - EntryLayout::kFirstTake];
        source.subject = "take line of area " + tag;
      } else {
        source.subject = "area " + tag;
      }
  }
}

// The field of the entry whose line begins at or before offset.
int field_at(const core::ComposedEntry& entry, std::size_t offset) {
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
  for (std::size_t d = 0; d < composition.definitions.size(); ++d) {
    if (config::writes_division(composition.definitions[d].group)) {
      division_definitions_.push_back(d);
    }
  }
  std::size_t written = 0;
  written_divisions_.push_back(0);
  for (std::size_t d = 1; d < composed.divisions.size(); ++d) {
    const bool own = written_offset_of(composed.divisions[d].text.data()) != std::string::npos;
    written_divisions_.push_back(own ? ++written : 0);
  }
}

std::size_t Tracer::written_offset_of(const char* text) const {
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
  const bool tag = field == EntryLayout::kTag;
  const std::string keyword = tag ? "notag" : "noorigin";
  // An area block's word, yes or no, holds over its group's.
  const config::AreaSettings* block = composition_.inputs.globals.areas.of_tag(area->name);
  const int own = block == nullptr ? -1 : tag ? block->notag : block->noorigin;
  if (own == 1) {
    return {tag ? block->lines.notag : block->lines.noorigin,
            keyword + " of the area block of " + area->name};
  }
  const bool group = tag ? definition->group.notag : definition->group.noorigin;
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
    if (hint == TraceHint::kDivisionAccess && definition.lines.acs != 0 &&
        definition.group.acs[0] != '\0') {
      source.line = definition.lines.acs;
    }
    return source;
  }
  if (hint == TraceHint::kLeftOutTag) {
    const Source left_out = left_out_by(place, EntryLayout::kTag);
    if (!left_out.subject.empty()) return left_out;
  }
  const FeArea* area = area_at(place);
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
  if (offset == std::string::npos) return source;
  const auto& entries = composition_.entries;
  const auto after = std::upper_bound(
      entries.begin(), entries.end(), offset,
      [](std::size_t at, const core::ComposedEntry& entry) { return at < entry.offset; });
  if (after == entries.begin()) return source;
  const int field = field_at(*(after - 1), offset);
  const std::string_view line = maximus::trim_left(
      std::string_view(text, std::strcspn(text, "\r\n")));
  trace_statement(composition_, definition, area, field, line, source);
  // A text no line gives is the definition's: one finding for its areas.
  if (hint == TraceHint::kOriginText && source.line == 0) {
    source.line = definition.lines.definition;
    source.subject = "origin of area " + std::string(area != nullptr ? area->name : "?");
  }
  return source;
}

}  // namespace tolvane::core
