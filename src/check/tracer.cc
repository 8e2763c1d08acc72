/*
 * Leads a place in the composed msgarea.ctl back to the tolvane.cfg line or FastEcho field that
 * its text came from. The constructor gathers the areas of each definition once; a lookup then
 * goes from division to definition, from there to the area, and last to the statement's rank
 * within the entry. That rank picks a case which repeats the choice between group setting, global
 * setting and FastEcho data. The gathered areas are held by pointer, so they must outlive the
 * tracer.
 */
#include "check/tracer.h"

#include <algorithm>
#include <cstring>

#include "config/path_mapping.h"
#include "writer/area_entry.h"

namespace tolvane::check {
namespace {

using fastecho::FeArea;

bool has_comment_character(const char* text) { return std::strpbrk(text, ";%") != nullptr; }

int first_set(int a, int b) { return a != 0 ? a : b; }

// The statements of an entry behind its MsgArea line, in the writer's order.
enum EntryStatement { kTag, kDesc, kPath, kAcs, kStyle, kOrigin, kFirstTake };

// Which line of tolvane.cfg, or which FastEcho field, a statement of an
// entry comes from. The entry's statements stand in the writer's order.
void trace_statement(const Composition& composition, const Definition& definition,
                     const FeArea* area, int position, Source& source) {
  const config::GroupSettings& group = definition.group;
  const config::GroupSourceLines& lines = definition.lines;
  const std::string tag = area != nullptr ? area->name : "?";
  // The definition's own line is the fallback: a case that names a FastEcho field leaves it
  // standing.
  source.line = lines.definition;
  switch (position) {
    case kTag:
      source.subject = "area " + tag + " tag (FastEcho)";
      return;
    case kDesc: {
      const char mode = config::areadesc_mode(group);
      const bool shows_desc = mode == '\0' || mode == '3' || mode == '4';
      const bool shows_tag = mode == '2' || mode == '4';
      // A ';' or '%' in a FastEcho text that this mode shows outweighs the areadesc line. With
      // desc "50% off" and a plain tag, mode '4' blames FastEcho, while mode '2', which shows the
      // tag alone, leads to areadesc.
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
    case kPath: {
      const config::GlobalSettings& globals = composition.inputs.globals;
      const int mapping =
          area != nullptr ? config::find_path_mapping(globals.path_mappings,
                                                      globals.path_mapping_count, area->path)
                          : -1;
      if (mapping < 0) {
        source.subject = "area " + tag + " path (FastEcho)";
      } else {
        // The mapping's index serves both arrays, so the line numbers must be kept in the same
        // order as the mappings.
        source.line = composition.inputs.global_lines.path_mappings[mapping];
        source.subject = "area " + tag + " path (FastEcho, mapped by PATHMAP)";
      }
      return;
    }
    case kAcs:
      if (group.areaacs[0] != '\0') {
        source.line = lines.areaacs;
        source.subject = "areaacs of area " + tag;
      } else {
        source.line = first_set(lines.acs, lines.definition);
        source.subject = "acs of area " + tag;
      }
      return;
    case kStyle:
      source.subject = "style of area " + tag;
      return;
    case kOrigin:
      // Asks the writer's own predicate instead of repeating its rule here, so the trace cannot
      // drift from it.
      if (area != nullptr && writer::fastecho_origin_chosen(*area, group, composition.inputs.globals,
                                                             *composition.inputs.image)) {
        source.line = first_set(lines.feorigin, composition.inputs.global_lines.feorigin);
        source.subject = "FastEcho origin line " + std::to_string(area->origin_index + 1) +
                             " of area " + tag;
      } else if (group.origin[0] != '\0') {
        source.line = lines.origin;
        source.subject = "origin of area " + tag;
      } else {
        // The group has no origin text of its own here, so the global line comes first.
        source.line = first_set(composition.inputs.global_lines.origin, lines.definition);
        source.subject = "ORIGIN of area " + tag;
      }
      return;
    default: {
      // The take rows that are not empty, in row order.
      int take = position - kFirstTake;
      // With rows "A", "", "B", position 7 gives take 1: row 0 counts it down to 0, row 1 is
      // skipped, and row 2 matches.
      for (std::size_t row = 0; row < config::kTakeRows; ++row) {
        if (group.take[row][0] == '\0') continue;
        if (take-- == 0) {
          source.line = lines.take[row];
          source.subject = "take line of area " + tag;
          return;
        }
      }
      source.subject = "area " + tag;
    }
  }
}

}  // namespace

Tracer::Tracer(const Composition& composition, const CtlFile& composed)
    : composition_(composition), composed_(composed) {
  // Entries are pushed in definition order, one per definition, so both share the index division -
  // 1.
  for (const Definition& definition : composition.definitions) {
    entries_.push_back(entries_of(composition, definition));
  }
}

const FeArea* Tracer::area_at(const CtlPlace& place) const {
  if (place.division == 0 || place.division > entries_.size()) return nullptr;
  const std::vector<const FeArea*>& areas = entries_[place.division - 1];
  return place.area < areas.size() ? areas[place.area] : nullptr;
}

Source Tracer::source_of(const CtlPlace& place, const Check* check) const {
  Source source;
  // Division 0 precedes the first definition; it and a number past the last get a default Source.
  if (place.division == 0 || place.division > composition_.definitions.size()) return source;
  const Definition& definition = composition_.definitions[place.division - 1];
  source.line = definition.lines.definition;
  if (place.on_division) {
    source.subject = "division";
    // Checks are compared by address, so a copy of the check would not match here.
    if (check == &check_named("division-fields") && definition.lines.acs != 0 &&
        definition.group.acs[0] != '\0') {
      source.line = definition.lines.acs;
    }
    return source;
  }
  const FeArea* area = area_at(place);
  if (place.on_area_name || place.statement < 0) {
    source.subject = "area " + std::string(area != nullptr ? area->name : "?");
    return source;
  }
  // Pieces of an over-long line belong to the statement they continue.
  const auto& statements = composed_.divisions[place.division].areas[place.area].statements;
  // Ranks start at 0 with the tag. For tag, desc, a continuation of desc, and path, statement 2
  // ends at position 1 (kDesc) and statement 3 at 2 (kPath).
  int position = -1;
  for (int s = 0; s <= place.statement; ++s) {
    if (!statements[static_cast<std::size_t>(s)].continuation) ++position;
  }
  trace_statement(composition_, definition, area, position, source);
  return source;
}

}  // namespace tolvane::check
