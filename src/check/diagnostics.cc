/*
 * Turns the results of the checks into the messages a sysop reads. diagnose has the tracer lead
 * each finding in the composed msgarea.ctl back to its source, then lets the add_ helpers append
 * what the composition alone shows. A line of 0 stands for a setting that was not written, and
 * makes a diagnostic one of the file as a whole. Findings must be merged before the list is
 * sorted, because the merging remembers positions in it. diagnose_ctl does the simpler job for a
 * file checked by its own line numbers, and format_diagnostic and summary_line make the text.
 */
#include "check/diagnostics.h"

#include "check/included_files.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "core/run_readiness.h"
#include "core/tracer.h"
#include "config/group_reader.h"
#include "config/path_mapping.h"
#include "platform/host_path.h"
#include "results/exit_codes.h"
#include "writer/area_entry.h"

namespace tolvane::check {
namespace {

using fastecho::FeArea;
using writer::gets_entry;

// A finding of a file as a whole.
Diagnostic whole_file(const std::string& file, CheckId check, std::string subject,
                      std::string quoted, bool quoted_list = false) {
  // line keeps its default of 0, on which format_diagnostic leaves the number out.
  Diagnostic diagnostic;
  diagnostic.file = file;
  diagnostic.check = &check_of(check);
  diagnostic.subject = std::move(subject);
  diagnostic.quoted = std::move(quoted);
  diagnostic.quoted_list = quoted_list;
  return diagnostic;
}

// A finding at a line of tolvane.cfg.
Diagnostic at_line(const core::Composition& composition, int line, CheckId check,
                   std::string subject, std::string quoted) {
  Diagnostic diagnostic;
  diagnostic.file = composition.config_name;
  diagnostic.line = line;
  diagnostic.check = &check_of(check);
  diagnostic.subject = std::move(subject);
  diagnostic.quoted = std::move(quoted);
  return diagnostic;
}

std::string group_label(const core::Composition& composition, int group_index) {
  std::string label = "group ";
  // The bound comes before the tag lookup, because the index comes from FastEcho's data and
  // add_unreached_areas passes it on unchecked for areas with an unusable base.
  if (group_index >= config::kGroupCount) return "group number " + std::to_string(group_index);
  label += config::group_tag_of_index(group_index);
  const char* name = fastecho::group_name_of(*composition.inputs.image, group_index);
  // A group without a name gets its tag alone, with no empty parentheses behind it.
  if (*name != '\0') label += std::string(" (") + name + ")";
  return label;
}

// FastEcho's areas that never reach Maximus, per group.
void add_unreached_areas(const core::Composition& composition, std::vector<Diagnostic>& out) {
  const auto& image = *composition.inputs.image;
  // Maps keep the groups in ascending order, so the diagnostics come out by group and not by the
  // order of FastEcho's areas.
  std::map<int, std::string> uncovered;
  std::map<int, std::string> unusable;
  std::string beyond;
  const std::size_t count =
      fastecho::loaded_area_count(image);
  for (std::size_t i = 0; i < count; ++i) {
    const FeArea& area = image.areas[i];
    const int group = area.group_index;
    const auto named = std::any_of(
        composition.definitions.begin(), composition.definitions.end(),
        [group](const core::Definition& d) { return d.group.group_index == group; });
    const std::string quoted = std::string("'") + area.name + "'";
    // The order of the tests puts an area in one list only. One that gets no entry counts as
    // unusable even when its group is uncovered or out of range, since a new definition would not
    // bring it to Maximus.
    if (!gets_entry(area)) {
      std::string& list = unusable[group];
      list += (list.empty() ? "" : ", ") + quoted + " (" + core::base_name(area) + ")";
    } else if (group >= config::kGroupCount) {
      // One list serves all the out-of-range groups, so each area carries its group number here;
      // the other two lists have the group in their subject.
      beyond += (beyond.empty() ? "" : ", ") + quoted + " (group number " +
                std::to_string(group) + ")";
    } else if (!named) {
      std::string& list = uncovered[group];
      list += (list.empty() ? "" : ", ") + quoted;
    }
  }
  for (const auto& [group, list] : uncovered) {
    // The final true marks a list whose texts have their quotes already, so that format_diagnostic
    // does not put another pair around the whole.
    out.push_back(whole_file(platform::display_path(composition.inputs.fastecho_path),
                             CheckId::kUncoveredGroup, group_label(composition, group), list,
                             true));
  }
  if (!beyond.empty()) {
    out.push_back(whole_file(platform::display_path(composition.inputs.fastecho_path),
                             CheckId::kUncoveredGroup, "areas of no group a definition can name",
                             beyond, true));
  }
  for (const auto& [group, list] : unusable) {
    out.push_back(whole_file(platform::display_path(composition.inputs.fastecho_path),
                             CheckId::kUnusableBase, group_label(composition, group), list, true));
  }
}

// Desc lines the converter cuts where Maximus stops reading.
void add_cut_descriptions(const core::Composition& composition, std::vector<Diagnostic>& out) {
  for (const core::Definition& definition : composition.definitions) {
    for (const FeArea* area : core::entries_of(composition, definition)) {
      // An empty result means that nothing of the description was lost.
      const std::string lost = writer::description_cut_off(*area, definition.group);
      if (lost.empty()) continue;
      // An areadesc in the block is the line to shorten. Without one the text came from FastEcho,
      // which has no line in tolvane.cfg, so the group's definition line is given instead.
      const bool by_areadesc = definition.lines.areadesc != 0;
      Diagnostic diagnostic;
      diagnostic.file = composition.config_name;
      diagnostic.line = by_areadesc ? definition.lines.areadesc : definition.lines.definition;
      diagnostic.check = &check_of(CheckId::kDescCut);
      diagnostic.subject = (by_areadesc ? "areadesc of area " : "description (FastEcho) of area ") +
                           std::string(area->name) + ", " + std::to_string(lost.size()) +
                           " characters lost";
      diagnostic.quoted = lost;
      out.push_back(std::move(diagnostic));
    }
  }
}

bool holds_control_character(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) {
    // Where char is signed, a letter such as 0x84 would be -124 and pass for a control character;
    // as an unsigned byte it is 132 and does not. A tab is let through.
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (byte < 0x20 && byte != '\t') return true;
  }
  return false;
}

// FastEcho texts that tolvane writes as they are, and that a line end or
// another control character breaks in msgarea.ctl.
void add_control_characters(const core::Composition& composition, std::vector<Diagnostic>& out) {
  for (const core::Definition& definition : composition.definitions) {
    for (const FeArea* area : core::entries_of(composition, definition)) {
      // Each field is tested by itself, so one area can give up to three diagnostics, all at the
      // line of the definition that takes it in.
      const std::pair<const char*, const char*> fields[] = {
          {"tag", area->name}, {"path", area->path}, {"description", area->desc}};
      for (const auto& [field, text] : fields) {
        if (!holds_control_character(text)) continue;
        Diagnostic diagnostic;
        diagnostic.file = composition.config_name;
        diagnostic.line = definition.lines.definition;
        diagnostic.check = &check_of(CheckId::kControlCharacter);
        // The tag is made printable even when the fault lies in the path or the description, since
        // it may hold a control character as well.
        diagnostic.subject =
            "area " + platform::with_controls_shown(area->name) + " " + field + " (FastEcho)";
        diagnostic.quoted = platform::with_controls_shown(text);
        out.push_back(std::move(diagnostic));
      }
    }
  }
}

// PATHMAP lines that are the best match of no area's path.
void add_unused_path_mappings(const core::Composition& composition, std::vector<Diagnostic>& out) {
  const config::GlobalSettings& globals = composition.inputs.globals;
  // One flag per PATHMAP, set when it wins for at least one area of a definition. Areas that no
  // definition takes in do not count as a use.
  std::vector<bool> used(globals.path_mapping_count, false);
  for (const core::Definition& definition : composition.definitions) {
    for (const FeArea* area : core::entries_of(composition, definition)) {
      const int mapping = config::find_path_mapping(globals.path_mappings,
                                                    globals.path_mapping_count, area->path);
      if (mapping >= 0) used[static_cast<std::size_t>(mapping)] = true;
    }
  }
  // Runs parallel to globals.path_mappings: lines[i] is the line of mapping i.
  const int* lines = composition.inputs.first_pass.lines.path_mappings;
  for (std::size_t i = 0; i < used.size(); ++i) {
    const config::PathMapping& mapping = globals.path_mappings[i];
    Diagnostic diagnostic = at_line(composition, lines[i], CheckId::kUnusedPathmap, "PATHMAP", "");
    // An unquoted <from> ends at the line's first blank.
    if (!mapping.quoted_from && std::strchr(mapping.to, ' ') != nullptr) {
      // A copy, made before the test for use below, so a mapping that does win for some path still
      // gets this finding, and an unused one can get both.
      Diagnostic blank = diagnostic;
      blank.check = &check_of(CheckId::kPathmapBlank);
      blank.quoted = mapping.to;
      const std::string to = mapping.to;
      const std::size_t blank_at = to.find(' ');
      // Puts the directory together again. From PATHMAP C:\My Files D:\Files the reader takes
      // C:\My as <from> and "Files D:\Files" as <to>; joining <from> with the first word of <to>
      // gives C:\My Files, and what follows the blank, D:\Files, is the target proposed. The blank
      // is sure to be found, as strchr has just seen it.
      const std::string directory = std::string(mapping.from) + " " + to.substr(0, blank_at);
      blank.detail = "(for the directory '" + directory + "' write PATHMAP \"" + directory +
                     "\" " + to.substr(blank_at + 1) + ")";
      out.push_back(std::move(blank));
    }
    if (used[i]) continue;
    diagnostic.quoted = mapping.from;
    // Paths it begins may all be another's, whose <from> is longer.
    for (const core::Definition& definition : composition.definitions) {
      for (const FeArea* area : core::entries_of(composition, definition)) {
        // Searching an array of this one mapping tells whether it would match the path if it stood
        // alone.
        if (config::find_path_mapping(&mapping, 1, area->path) < 0) continue;
        // The search over all mappings has a match to find here, since this mapping is one, so
        // winner serves as an index without a test for a negative result. It is another mapping,
        // as this one is marked unused.
        const int winner = config::find_path_mapping(globals.path_mappings,
                                                     globals.path_mapping_count, area->path);
        diagnostic.check = &check_of(CheckId::kShadowedPathmap);
        diagnostic.detail = "(the PATHMAP at line " +
                            std::to_string(lines[static_cast<std::size_t>(winner)]) +
                            " maps them: '" + globals.path_mappings[winner].from + "')";
        // One such area is enough as an example. This leaves the inner loop only; the filled
        // detail then ends the outer one.
        break;
      }
      if (!diagnostic.detail.empty()) break;
    }
    out.push_back(std::move(diagnostic));
  }
}

// What the check sees of the configuration alone: directories taken from
// the working directory though the configuration lies elsewhere, and
// areaacs text that %r and %w leave out.
void add_configuration_notes(const core::Composition& composition, std::vector<Diagnostic>& out) {
  const config::GlobalSettings& globals = composition.inputs.globals;
  // A separator in the name as given is what counts as lying elsewhere. A bare tolvane.cfg is in
  // the working directory, where a relative FEPATH or MAXPATH means the same from either point of
  // view.
  const bool elsewhere =
      composition.config_name.find_first_of("\\/") != std::string::npos;
  const struct {
    const char* keyword;
    int line;
    const char* value;
  } directories[] = {{"FEPATH", composition.inputs.first_pass.lines.fepath, globals.fepath},
                     {"MAXPATH", composition.inputs.first_pass.lines.maxpath, globals.maxpath}};
  for (const auto& directory : directories) {
    if (!elsewhere || directory.line == 0 ||
        platform::is_absolute_path(directory.value, platform::host_path_rules())) {
      continue;
    }
    out.push_back(at_line(composition, directory.line, CheckId::kRelativeDirectory,
                          directory.keyword, directory.value));
  }
  for (const core::Definition& definition : composition.definitions) {
    // Gives the part of areaacs that is left out, or an empty view when all of it is used.
    const std::string_view dropped = config::area_access_dropped_text(definition.group.areaacs);
    if (dropped.empty()) continue;
    out.push_back(at_line(composition, definition.lines.areaacs, CheckId::kAreaacsLevelText,
                          "areaacs", std::string(dropped)));
  }
}

// A definition that writes no division uses no division's name or
// description, and its acs only where no areaacs stands in for it.
void add_unused_division_settings(const core::Composition& composition,
                                  std::vector<Diagnostic>& out) {
  for (const core::Definition& definition : composition.definitions) {
    // All the settings below are in use once the definition writes a division, so only the others
    // are looked at.
    if (config::writes_division(definition.group)) continue;
    const struct {
      const char* keyword;
      int line;
      const char* value;
      bool unused;
    } settings[] = {
        {"name", definition.lines.name, definition.group.name, true},
        {"acs", definition.lines.acs, definition.group.acs,
         config::areaacs_gives_acs(definition.group)},
        {"desc", definition.lines.desc, definition.group.desc, true},
    };
    for (const auto& setting : settings) {
      if (setting.line == 0 || !setting.unused) continue;
      out.push_back(at_line(composition, setting.line, CheckId::kDivisionUnused, setting.keyword,
                            setting.value));
    }
  }
}

// The lines tolvane itself warns about and passes over, and the byte order
// mark it passes over in front of the first line.
void add_skipped_lines(const core::Composition& composition, std::vector<Diagnostic>& out) {
  if (composition.inputs.byte_order_mark) {
    out.push_back(at_line(composition, 1, CheckId::kByteOrderMark, "", "\\xEF\\xBB\\xBF"));
  }
  for (const config::SkippedLine& skipped : composition.inputs.first_pass.skipped) {
    // The first flag that holds decides: an emptied origin goes before text behind a block's end,
    // and a line with neither flag is a plain skipped line.
    const CheckId check = skipped.empties_origin ? CheckId::kOriginEmptied
                          : skipped.ends_block   ? CheckId::kBlockEndText
                                                 : CheckId::kSkippedLine;
    out.push_back(at_line(composition, skipped.line, check, "", skipped.text));
  }
  for (const int line : composition.inputs.first_pass.nul_lines) {
    out.push_back(at_line(composition, line, CheckId::kNulByte, "", "\\0"));
  }
}

// Area blocks whose tag FastEcho does not have: they give nothing.
void add_unused_area_blocks(const core::Composition& composition, std::vector<Diagnostic>& out) {
  const config::AreaBlocks& blocks = composition.inputs.globals.areas;
  // Without area blocks there is nothing to mark, which saves the walk through FastEcho's areas.
  if (blocks.empty()) return;
  std::vector<bool> used(blocks.all().size(), false);
  const auto& image = *composition.inputs.image;
  for (std::size_t i = 0; i < fastecho::loaded_area_count(image); ++i) {
    if (const config::AreaSettings* own = blocks.of_tag(image.areas[i].name)) {
      // of_tag points into the list that all() returns, so the distance from its first element is
      // the block's index: a pointer to the third block sets used[2]. A lookup that returned a
      // copy would break this.
      used[static_cast<std::size_t>(own - blocks.all().data())] = true;
    }
  }
  for (std::size_t b = 0; b < used.size(); ++b) {
    if (used[b]) continue;
    const config::AreaSettings& block = blocks.all()[b];
    out.push_back(
        at_line(composition, block.lines.block, CheckId::kAreaBlockUnused, "area", block.tag));
  }
}

// Global keywords a group block reads as its own.
void add_block_settings_spelt_global(const core::Composition& composition,
                                     std::vector<Diagnostic>& out) {
  for (const core::Definition& definition : composition.definitions) {
    // Each line is nonzero only where the block spelt the keyword in its global form; became is
    // the block setting it was read as.
    const struct {
      int line;
      const char* written;
      const char* became;
    } spelt[] = {{definition.lines.origin_as_global, "ORIGIN", "origin"},
                 {definition.lines.feorigin_as_global, "FEORIGIN", "feorigin"}};
    for (const auto& keyword : spelt) {
      if (keyword.line == 0) continue;
      Diagnostic diagnostic = at_line(composition, keyword.line, CheckId::kBlockOrigin,
                                      std::string(keyword.written) + " (the block's `" +
                                          keyword.became + "` of group " +
                                          config::group_tag_of_index(definition.group.group_index) +
                                          ")",
                                      "");
      diagnostic.quoted = keyword.written;
      out.push_back(std::move(diagnostic));
    }
  }
}

bool holds_an_area(const maximus::CtlFile& ctl) {
  // A division without areas does not count, while areas outside every division do, because the
  // first division holds them.
  return std::any_of(ctl.divisions.begin(), ctl.divisions.end(),
                     [](const maximus::CtlDivision& division) { return !division.areas.empty(); });
}

// The lines of ORIGIN without a value.
std::set<int> emptied_origin_lines(const core::Composition& composition) {
  // diagnose uses these to drop the check's finding for an ORIGIN whose skipped line
  // add_skipped_lines reports in any case; both would otherwise appear for one line.
  std::set<int> lines;
  for (const config::SkippedLine& skipped : composition.inputs.first_pass.skipped) {
    if (skipped.empties_origin) lines.insert(skipped.line);
  }
  return lines;
}

// One line of tolvane.cfg that gives every area of its group the same
// fault is reported once.
void add_once(std::vector<Diagnostic>& diagnostics, Diagnostic diagnostic,
              std::map<std::string, std::pair<std::size_t, int>>& seen) {
  // Line, check and quoted text must all agree for two diagnostics to be merged. The line ends
  // between them keep the parts from running together.
  const std::string key = std::to_string(diagnostic.line) + "\n" + diagnostic.check->name +
                          "\n" + diagnostic.quoted;
  const auto found = seen.find(key);
  if (diagnostic.line == 0 || found == seen.end()) {
    // Holds the position and not a pointer, as the vector may move its elements when it grows. The
    // number beside it counts the repeats left out so far.
    seen[key] = {diagnostics.size(), 0};
    diagnostics.push_back(std::move(diagnostic));
    return;
  }
  Diagnostic& first = diagnostics[found->second.first];
  const int more = ++found->second.second;
  // Takes off the count of the previous repeat before the new one is added: "area A desc" becomes
  // "area A desc and 1 more", then "area A desc and 2 more". At the first repeat nothing is found,
  // and substr keeps the whole subject.
  const std::size_t cut = first.subject.find(" and ");
  first.subject = first.subject.substr(0, cut) + " and " + std::to_string(more) + " more";
}

}  // namespace

std::vector<Diagnostic> diagnose(const core::Composition& composition, const maximus::CtlFile& ctl,
                                 const std::vector<Finding>& findings) {
  const core::Tracer tracer(composition, ctl);
  std::vector<Diagnostic> diagnostics;
  std::map<std::string, std::pair<std::size_t, int>> seen;
  const std::set<int> emptied_origins = emptied_origin_lines(composition);
  for (const Finding& finding : findings) {
    Diagnostic diagnostic;
    diagnostic.file = composition.config_name;
    diagnostic.check = finding.check;
    diagnostic.quoted = finding.quoted;
    diagnostic.detail = finding.detail;
    // The check's own trace setting goes along with the place, so the tracer knows which source to
    // look for.
    const core::Source source = tracer.source_of(finding.place, finding.check->trace);
    // An ORIGIN without a value has its warning already.
    if (finding.check == &check_of(CheckId::kOriginWithoutText) &&
        emptied_origins.count(source.line) > 0) {
      continue;
    }
    diagnostic.line = source.line;
    diagnostic.subject = source.subject;
    add_once(diagnostics, std::move(diagnostic), seen);
  }
  // From here on the diagnostics are appended without add_once, so they are neither merged with
  // the findings nor with each other.
  add_skipped_lines(composition, diagnostics);
  add_block_settings_spelt_global(composition, diagnostics);
  add_unused_area_blocks(composition, diagnostics);
  add_cut_descriptions(composition, diagnostics);
  add_control_characters(composition, diagnostics);
  add_unused_path_mappings(composition, diagnostics);
  add_unused_division_settings(composition, diagnostics);
  add_configuration_notes(composition, diagnostics);
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  add_unreached_areas(composition, diagnostics);
  if (!holds_an_area(ctl)) {
    diagnostics.push_back(
        whole_file(composition.config_name, CheckId::kNoAreas, "", "msgarea.ctl"));
  }
  return diagnostics;
}

Diagnostic definition_error(const core::Composition& composition) {
  // Meant for a composition that stopped with a group error. The exit code shown is the base for
  // definition errors plus the error's code, so both numbers appear in the subject.
  Diagnostic diagnostic = at_line(
      composition, composition.group_error.line, CheckId::kDefinitionError,
      "group error " + std::to_string(composition.group_error.code) + " (exit code " +
          std::to_string(exit_codes::kDefinitionErrorBase + composition.group_error.code) + ")",
      composition.group_error.text);
  // The line's own end would put the closing quote on the next line of the message.
  while (!diagnostic.quoted.empty() &&
         (diagnostic.quoted.back() == '\n' || diagnostic.quoted.back() == '\r')) {
    diagnostic.quoted.pop_back();
  }
  std::string message = config::group_error_message(composition.group_error.code);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  // The message is worded to follow other text. Cut at both ends, " - no such group \n" would
  // become "(no such group)".
  if (message.rfind(" - ", 0) == 0) message.erase(0, 3);
  diagnostic.detail = "(" + message + ")";
  return diagnostic;
}

std::optional<Diagnostic> run_would_fail(const core::Composition& composition,
                                         platform::FileSystem& files) {
  const std::optional<core::RunFailure> failure =
      core::why_run_would_fail(files, composition.inputs.globals.maxpath);
  // No failure foreseen gives no diagnostic, so callers can test the result itself.
  if (!failure) return std::nullopt;
  return at_line(composition, composition.inputs.first_pass.lines.maxpath, CheckId::kRunWouldFail,
                 failure->ending(), failure->why);
}

Diagnostic classes_assumed(const core::Composition& composition) {
  const std::string maxpath = composition.inputs.globals.maxpath;
  // An empty MAXPATH is shown as the current directory, since an empty pair of quotes would tell
  // the reader nothing.
  return at_line(composition, composition.inputs.first_pass.lines.maxpath,
                 CheckId::kAccessClassesAssumed, "directory",
                 platform::display_path(maxpath.empty() ? "." : maxpath));
}

Diagnostic classes_assumed(const std::string& ctl_name) {
  return whole_file(ctl_name, CheckId::kAccessClassesAssumed, "directory",
                    platform::display_path(platform::directory_of_file(ctl_name)));
}

std::vector<Diagnostic> access_ctl_troubles(const std::string& file,
                                            const std::vector<maximus::AccessCtlTrouble>& troubles) {
  std::vector<Diagnostic> found;
  for (const maximus::AccessCtlTrouble& trouble : troubles) {
    // The values follow the order of Diagnostic's members, so a member added in between changes
    // what each one fills.
    found.push_back(Diagnostic{platform::display_path(file), trouble.line,
                               &check_of(CheckId::kAccessCtl), "line", trouble.text, false,
                               trouble.what});
  }
  return found;
}

Diagnostic include_trouble(const core::Composition& composition, const IncludeTrouble& trouble) {
  const std::vector<int>& lines = composition.inputs.first_pass.lines.includes;
  Diagnostic diagnostic =
      at_line(composition, trouble.include < lines.size() ? lines[trouble.include] : 0,
              CheckId::kIncludeLoop, "INCLUDE", trouble.name);
  // Replaces the kIncludeLoop given above, which is only there because at_line wants a check.
  diagnostic.check = trouble.check;
  diagnostic.detail = trouble.detail;
  return diagnostic;
}

std::vector<Diagnostic> diagnose_ctl(const std::string& ctl_name, const maximus::CtlFile& ctl,
                                     const std::vector<Finding>& findings, bool areas_elsewhere) {
  std::vector<Diagnostic> diagnostics;
  for (const Finding& finding : findings) {
    // Findings have their line in this very file, so no tracing is needed. The subject stays
    // empty, and the order is that of the findings.
    diagnostics.push_back(
        Diagnostic{ctl_name, finding.line, finding.check, "", finding.quoted, false,
                   finding.detail});
  }
  if (!holds_an_area(ctl) && !areas_elsewhere) {
    diagnostics.push_back(whole_file(ctl_name, CheckId::kNoAreas, "", ctl_name));
  }
  return diagnostics;
}

std::string format_diagnostic(const Diagnostic& diagnostic) {
  std::string text = platform::with_controls_shown(diagnostic.file);
  if (diagnostic.line > 0) text += ":" + std::to_string(diagnostic.line);
  text += diagnostic.check->severity == Severity::kWarning ? ": warning: " : ": note: ";
  text += diagnostic.check->message;
  text += ": ";
  if (!diagnostic.subject.empty()) text += diagnostic.subject + " ";
  // A single text gets its quotes here; a list has brought its own.
  text += diagnostic.quoted_list ? diagnostic.quoted : "'" + diagnostic.quoted + "'";
  if (!diagnostic.detail.empty()) text += " " + diagnostic.detail;
  // Detail comes with its parentheses from whoever filled it. The check's name goes last, and the
  // hint has a line to itself.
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
    // Checks are told apart by address, which works as long as check_of hands out the same objects
    // that all_checks lists. The order of that list is the order of the summary.
    const auto count = std::count_if(diagnostics.begin(), diagnostics.end(),
                                     [&](const Diagnostic& d) { return d.check == &check; });
    if (count == 0) continue;
    (check.severity == Severity::kWarning ? warnings : notes) += static_cast<std::size_t>(count);
    per_check += (per_check.empty() ? "" : ", ") + std::string(check.name) + " " +
                 std::to_string(count);
  }
  const auto counted = [](std::size_t n, const char* word) {
    // Gives "no warnings" for 0, "1 warning" for 1 and "3 warnings" for 3.
    return (n == 0 ? std::string("no") : std::to_string(n)) + " " + word + (n == 1 ? "" : "s");
  };
  return "tolvane-check: " + counted(warnings, "warning") + ", " + counted(notes, "note") +
         " (" + per_check + ")\n";
}

}  // namespace tolvane::check
