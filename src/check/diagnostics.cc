#include "check/diagnostics.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "config/path_mapping.h"
#include "writer/area_entry.h"

namespace tolvane::check {
namespace {

using fastecho::FeArea;

// The FastEcho areas that got entries in a definition's division, in order.
std::vector<const FeArea*> entries_of(const Composition& composition,
                                      const Definition& definition) {
  std::vector<const FeArea*> areas;
  const auto& image = *composition.inputs.image;
  const std::size_t count =
      std::min<std::size_t>(image.header.AreaCnt, fastecho::kAreaCapacity);
  for (std::size_t i = 0; i < count; ++i) {
    const FeArea& area = image.areas[i];
    if (area.group_index == definition.group.group_index && gets_entry(area)) {
      areas.push_back(&area);
    }
  }
  return areas;
}

bool has_comment_character(const char* text) { return std::strpbrk(text, ";%") != nullptr; }

int first_set(int a, int b) { return a != 0 ? a : b; }

// The statements of an entry behind its MsgArea line, in the writer's order.
enum EntryStatement { kTag, kDesc, kPath, kAcs, kStyle, kOrigin, kFirstTake };

// Which line of tolvane.cfg, or which FastEcho field, a statement of an
// entry comes from. The entry's statements stand in the writer's order.
void trace_statement(const Composition& composition, const Definition& definition,
                     const FeArea* area, int position, Diagnostic& diagnostic) {
  const config::GroupSettings& group = definition.group;
  const config::GroupSourceLines& lines = definition.lines;
  const std::string tag = area != nullptr ? area->name : "?";
  diagnostic.line = lines.definition;
  switch (position) {
    case kTag:
      diagnostic.subject = "area " + tag + " tag (FastEcho)";
      return;
    case kDesc: {
      const char mode = config::areadesc_mode(group);
      const bool shows_desc = mode == '\0' || mode == '3' || mode == '4';
      const bool shows_tag = mode == '2' || mode == '4';
      const bool from_fastecho =
          area != nullptr && ((shows_desc && has_comment_character(area->desc)) ||
                              (shows_tag && has_comment_character(area->name)));
      if (from_fastecho || lines.areadesc == 0) {
        diagnostic.subject = "area " + tag + " description (FastEcho)";
      } else {
        diagnostic.line = lines.areadesc;
        diagnostic.subject = "areadesc of area " + tag;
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
        diagnostic.subject = "area " + tag + " path (FastEcho)";
      } else {
        diagnostic.line = composition.inputs.global_lines.path_mappings[mapping];
        diagnostic.subject = "area " + tag + " path (FastEcho, mapped by PATHMAP)";
      }
      return;
    }
    case kAcs:
      if (group.areaacs[0] != '\0') {
        diagnostic.line = lines.areaacs;
        diagnostic.subject = "areaacs of area " + tag;
      } else {
        diagnostic.line = first_set(lines.acs, lines.definition);
        diagnostic.subject = "acs of area " + tag;
      }
      return;
    case kStyle:
      diagnostic.subject = "style of area " + tag;
      return;
    case kOrigin:
      if (area != nullptr && writer::fastecho_origin_chosen(*area, group, composition.inputs.globals,
                                                             *composition.inputs.image)) {
        diagnostic.line = first_set(lines.feorigin, composition.inputs.global_lines.feorigin);
        diagnostic.subject = "FastEcho origin line " + std::to_string(area->origin_index + 1) +
                             " of area " + tag;
      } else if (group.origin[0] != '\0') {
        diagnostic.line = lines.origin;
        diagnostic.subject = "origin of area " + tag;
      } else {
        diagnostic.line = first_set(composition.inputs.global_lines.origin, lines.definition);
        diagnostic.subject = "ORIGIN of area " + tag;
      }
      return;
    default: {
      // The take rows that are not empty, in row order.
      int take = position - kFirstTake;
      for (std::size_t row = 0; row < config::kTakeRows; ++row) {
        if (group.take[row][0] == '\0') continue;
        if (take-- == 0) {
          diagnostic.line = lines.take[row];
          diagnostic.subject = "take line of area " + tag;
          return;
        }
      }
      diagnostic.subject = "area " + tag;
    }
  }
}

// The areas with entries, per definition in the order of the divisions.
using EntriesOfDefinitions = std::vector<std::vector<const FeArea*>>;

Diagnostic trace_finding(const Composition& composition, const CtlFile& ctl,
                         const EntriesOfDefinitions& entries, const Finding& finding) {
  Diagnostic diagnostic;
  diagnostic.file = composition.config_name;
  diagnostic.check = finding.check;
  diagnostic.quoted = finding.quoted;
  const CtlPlace& place = finding.place;
  if (place.division == 0 || place.division > composition.definitions.size()) {
    diagnostic.line = 0;
    return diagnostic;
  }
  const Definition& definition = composition.definitions[place.division - 1];
  diagnostic.line = definition.lines.definition;
  if (place.on_division) {
    diagnostic.subject = "division";
    if (finding.check == &check_named("division-fields") && definition.lines.acs != 0 &&
        definition.group.acs[0] != '\0') {
      diagnostic.line = definition.lines.acs;
    }
    return diagnostic;
  }
  const std::vector<const FeArea*>& areas = entries[place.division - 1];
  const FeArea* area = place.area < areas.size() ? areas[place.area] : nullptr;
  if (place.on_area_name || place.statement < 0) {
    diagnostic.subject = "area " + std::string(area != nullptr ? area->name : "?");
    return diagnostic;
  }
  // Pieces of an over-long line belong to the statement they continue.
  const auto& statements = ctl.divisions[place.division].areas[place.area].statements;
  int position = -1;
  for (int s = 0; s <= place.statement; ++s) {
    if (!statements[static_cast<std::size_t>(s)].continuation) ++position;
  }
  trace_statement(composition, definition, area, position, diagnostic);
  return diagnostic;
}

std::string group_label(const Composition& composition, int group_index) {
  std::string label = "group ";
  label += config::group_tag_of_index(group_index);
  const char* name = composition.inputs.image->group_names[group_index].name;
  if (*name != '\0') label += std::string(" (") + name + ")";
  return label;
}

// FastEcho's areas that never reach Maximus, per group.
void add_unreached_areas(const Composition& composition, std::vector<Diagnostic>& out) {
  const auto& image = *composition.inputs.image;
  std::map<int, std::string> uncovered;
  std::map<int, std::string> unusable;
  std::string beyond;
  const std::size_t count =
      std::min<std::size_t>(image.header.AreaCnt, fastecho::kAreaCapacity);
  for (std::size_t i = 0; i < count; ++i) {
    const FeArea& area = image.areas[i];
    const int group = area.group_index;
    const auto named = std::any_of(
        composition.definitions.begin(), composition.definitions.end(),
        [group](const Definition& d) { return d.group.group_index == group; });
    const std::string quoted = std::string("'") + area.name + "'";
    if (!gets_entry(area)) {
      if (is_unusable(area)) {
        std::string& list = unusable[group];
        list += (list.empty() ? "" : ", ") + quoted + " (" + base_name(area) + ")";
      }
    } else if (group >= config::kGroupCount) {
      beyond += (beyond.empty() ? "" : ", ") + quoted + " (group number " +
                std::to_string(group) + ")";
    } else if (!named) {
      std::string& list = uncovered[group];
      list += (list.empty() ? "" : ", ") + quoted;
    }
  }
  for (const auto& [group, list] : uncovered) {
    out.push_back(Diagnostic{composition.inputs.fastecho_path, 0, &check_named("uncovered-group"),
                             group_label(composition, group), list, true});
  }
  if (!beyond.empty()) {
    out.push_back(Diagnostic{composition.inputs.fastecho_path, 0, &check_named("uncovered-group"),
                             "areas of no group a definition can name", beyond, true});
  }
  for (const auto& [group, list] : unusable) {
    out.push_back(Diagnostic{composition.inputs.fastecho_path, 0, &check_named("unusable-base"),
                             group_label(composition, group), list, true});
  }
}

// One line of tolvane.cfg that gives every area of its group the same
// fault is reported once.
void add_once(std::vector<Diagnostic>& diagnostics, Diagnostic diagnostic,
              std::map<std::string, std::pair<std::size_t, int>>& seen) {
  const std::string key = std::to_string(diagnostic.line) + "\n" + diagnostic.check->name +
                          "\n" + diagnostic.quoted;
  const auto found = seen.find(key);
  if (diagnostic.line == 0 || found == seen.end()) {
    seen[key] = {diagnostics.size(), 0};
    diagnostics.push_back(std::move(diagnostic));
    return;
  }
  Diagnostic& first = diagnostics[found->second.first];
  const int more = ++found->second.second;
  const std::size_t cut = first.subject.find(" and ");
  first.subject = first.subject.substr(0, cut) + " and " + std::to_string(more) + " more";
}

}  // namespace

std::vector<Diagnostic> diagnose(const Composition& composition, const CtlFile& ctl,
                                 const std::vector<Finding>& findings) {
  EntriesOfDefinitions entries;
  for (const Definition& definition : composition.definitions) {
    entries.push_back(entries_of(composition, definition));
  }
  std::vector<Diagnostic> diagnostics;
  std::map<std::string, std::pair<std::size_t, int>> seen;
  for (const Finding& finding : findings) {
    add_once(diagnostics, trace_finding(composition, ctl, entries, finding), seen);
  }
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  add_unreached_areas(composition, diagnostics);
  return diagnostics;
}

std::vector<Diagnostic> diagnose_ctl(const std::string& ctl_name,
                                     const std::vector<Finding>& findings) {
  std::vector<Diagnostic> diagnostics;
  for (const Finding& finding : findings) {
    diagnostics.push_back(
        Diagnostic{ctl_name, finding.line, finding.check, "", finding.quoted, false});
  }
  return diagnostics;
}

std::string format_diagnostic(const Diagnostic& diagnostic) {
  std::string text = diagnostic.file;
  if (diagnostic.line > 0) text += ":" + std::to_string(diagnostic.line);
  text += diagnostic.check->severity == Severity::kWarning ? ": warning: " : ": note: ";
  text += diagnostic.check->message;
  text += ": ";
  if (!diagnostic.subject.empty()) text += diagnostic.subject + " ";
  text += diagnostic.quoted_list ? diagnostic.quoted : "'" + diagnostic.quoted + "'";
  text += std::string(" [") + diagnostic.check->name + "]\n";
  text += std::string("  hint: ") + diagnostic.check->hint + "\n";
  return text;
}

bool has_warnings(const std::vector<Diagnostic>& diagnostics) {
  return std::any_of(diagnostics.begin(), diagnostics.end(), [](const Diagnostic& d) {
    return d.check->severity == Severity::kWarning;
  });
}

std::string summary_line(const std::vector<Diagnostic>& diagnostics) {
  if (diagnostics.empty()) return "tolvane-check: no findings\n";
  std::size_t warnings = 0;
  std::size_t notes = 0;
  std::string per_check;
  for (const Check& check : all_checks()) {
    const auto count = std::count_if(diagnostics.begin(), diagnostics.end(),
                                     [&](const Diagnostic& d) { return d.check == &check; });
    if (count == 0) continue;
    (check.severity == Severity::kWarning ? warnings : notes) += static_cast<std::size_t>(count);
    per_check += (per_check.empty() ? "" : ", ") + std::string(check.name) + " " +
                 std::to_string(count);
  }
  const auto counted = [](std::size_t n, const char* word) {
    return (n == 0 ? std::string("no") : std::to_string(n)) + " " + word + (n == 1 ? "" : "s");
  };
  return "tolvane-check: " + counted(warnings, "warning") + ", " + counted(notes, "note") +
         " (" + per_check + ")\n";
}

}  // namespace tolvane::check
