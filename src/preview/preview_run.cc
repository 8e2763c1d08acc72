#include "preview/preview_run.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "check/check_run.h"
#include "core/check_exit.h"
#include "core/composition.h"
#include "core/text_file.h"
#include "check/access_setting.h"
#include "check/included_files.h"
#include "check/run_readiness.h"
#include "maximus/ctl_reader.h"
#include "preview/changes.h"
#include "preview/widening.h"
#include "platform/file_system.h"
#include "platform/host_path.h"

namespace tolvane::preview {

namespace {

// "2 divisions and 14 areas", of the file the Include at line names.
std::string what_it_brings_in(platform::FileSystem& files, const std::string& maxpath,
                              const maximus::CtlFile& old, int line) {
  for (const maximus::CtlInclude& include : old.includes) {
    if (include.line != line) continue;
    const std::string path = check::include_path(std::string(include.name), maxpath);
    std::string text;
    if (!check::read_included_file(files, path, text)) return "the file cannot be read here";
    const maximus::CtlFile included = maximus::read_ctl_outline(std::move(text));
    std::size_t areas = 0;
    for (const maximus::CtlDivision& division : included.divisions) areas += division.areas.size();
    const std::size_t divisions = included.divisions.size() - 1;
    const auto counted = [](std::size_t n, const char* one, const char* more) {
      return std::to_string(n) + " " + (n == 1 ? one : more);
    };
    return counted(divisions, "division", "divisions") + " and " + counted(areas, "area", "areas");
  }
  return "";
}


// The widenings merged into the changes, each behind the changes of its
// line (what is new, of no line, stands last): in one pass, as an area of
// many Override lines may bring as many of both.
std::vector<Change> beside_their_lines(std::vector<Change> changes, std::vector<Change> widenings) {
  std::stable_sort(widenings.begin(), widenings.end(),
                   [](const Change& a, const Change& b) { return a.line < b.line; });
  std::vector<Change> merged;
  merged.reserve(changes.size() + widenings.size());
  std::size_t c = 0;
  for (Change& widening : widenings) {
    while (c < changes.size() && changes[c].line != 0 && changes[c].line <= widening.line) {
      merged.push_back(std::move(changes[c++]));
    }
    merged.push_back(std::move(widening));
  }
  for (; c < changes.size(); ++c) merged.push_back(std::move(changes[c]));
  return merged;
}

}  // namespace

int show_changes(platform::FileSystem& files, const std::string& config_name,
                 const std::optional<std::string>& access_file, platform::Console& console) {
  core::Composition composition;
  if (core::compose(config_name, files, console, composition) != 0) {
    return core::kInputsUnreadable;
  }
  const std::string maxpath = composition.inputs.globals.maxpath;
  // Where the run would end before writing, the preview ends, saying so.
  if (const auto why = check::why_run_would_fail(files, maxpath)) {
    console.err.write("tolvane-check: " + why->said() + "\n");
    return core::kInputsUnreadable;
  }
  const std::string ctl_name = platform::join_path(maxpath, "msgarea.ctl");
  std::string old_text;
  if (files.kind_of(ctl_name) != platform::PathKind::kNothing &&
      !core::read_text_file(files, ctl_name, console, old_text)) {
    return core::kInputsUnreadable;
  }
  // The bytes the run would write: the nightly answer needs no comparison.
  if (!old_text.empty() && old_text == composition.msgarea_ctl) {
    console.out.write(changes_summary({}));
    return core::kClean;
  }
  const std::optional<check::AccessSetting> access =
      check::read_access_setting(files, maxpath, access_file, console);
  if (!access) return core::kInputsUnreadable;
  // Only the entries whose text differs are read statement by statement.
  const maximus::CtlFile composed = maximus::read_ctl_outline(std::move(composition.msgarea_ctl));
  const maximus::CtlFile old = maximus::read_ctl_outline(std::move(old_text));
  std::vector<AreaPair> pairs;
  std::vector<Change> changes = find_changes(composition, composed, old,
                                             maximus::this_host(), &pairs);
  if (auto line_ends = line_end_change(old, composed, platform::host_path_rules())) {
    changes.insert(changes.begin(), std::move(*line_ends));
  }
  // What a dropped Include brings in, read where Maximus's compiler reads it.
  for (Change& change : changes) {
    if (change.kind != ChangeKind::kIncludeDropped) continue;
    change.text += " (" + what_it_brings_in(files, maxpath, old, change.line) + ")";
  }
  // Each widening stands beside the changes at its line.
  std::vector<Change> widenings =
      find_widenings(old, composed, pairs, access->classes, maximus::this_host());
  const bool widened = !widenings.empty();
  changes = beside_their_lines(std::move(changes), std::move(widenings));
  const std::string shown = platform::display_path(ctl_name);
  for (const Change& change : changes) {
    console.out.write(format_change(change, shown, config_name));
  }
  if (widened && access->assumed) console.out.write(check::assumed_classes_note(maxpath));
  console.out.write(changes_summary(changes));
  if (widened) return kWidensAccess;
  return changes.empty() ? core::kClean : core::kWarnings;
}

}  // namespace tolvane::preview
