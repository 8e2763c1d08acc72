#include "preview/preview_run.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "check/checks.h"
#include "results/exit_codes.h"
#include "core/composition.h"
#include "core/text_file.h"
#include "core/access_setting.h"
#include "core/included_ctl.h"
#include "maximus/access_gain.h"
#include "core/run_readiness.h"
#include "maximus/ctl_reader.h"
#include "preview/brought_warnings.h"
#include "preview/change_report.h"
#include "preview/changes.h"
#include "preview/read_in_place.h"
#include "preview/widening.h"
#include "platform/file_system.h"
#include "platform/host_path.h"

namespace tolvane::preview {

namespace {

// The widenings and warnings merged into the changes, each behind the
// changes of its line, those of what is new (of no line) behind all, and
// those of included files last: in one pass, as an area of many Override
// lines may bring as many of both.
std::vector<Change> beside_their_lines(std::vector<Change> changes, std::vector<Change> concerns) {
  const auto placed_last = std::stable_partition(
      concerns.begin(), concerns.end(),
      [](const Change& change) { return change.file.empty() && change.line != 0; });
  std::vector<Change> last(std::make_move_iterator(placed_last),
                           std::make_move_iterator(concerns.end()));
  concerns.erase(placed_last, concerns.end());
  std::stable_sort(concerns.begin(), concerns.end(),
                   [](const Change& a, const Change& b) { return a.line < b.line; });
  std::vector<Change> merged;
  merged.reserve(changes.size() + concerns.size() + last.size());
  std::size_t c = 0;
  for (Change& concern : concerns) {
    while (c < changes.size() && changes[c].line != 0 && changes[c].line <= concern.line) {
      merged.push_back(std::move(changes[c++]));
    }
    merged.push_back(std::move(concern));
  }
  for (; c < changes.size(); ++c) merged.push_back(std::move(changes[c]));
  // What is new first, then the included files by name and line.
  std::stable_sort(last.begin(), last.end(), [](const Change& a, const Change& b) {
    return std::make_pair(a.file, a.line) < std::make_pair(b.file, b.line);
  });
  for (Change& concern : last) merged.push_back(std::move(concern));
  return merged;
}

}  // namespace

std::string token_of(const std::vector<std::string>& texts) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::string& text : texts) {
    for (const char c : text + "\n") hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  static const char kHex[] = "0123456789abcdef";
  std::string token(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) token[static_cast<std::size_t>(i)] = kHex[hash & 15];
  return token;
}

int show_changes(platform::FileSystem& files, const ChangesRequest& request,
                 platform::Console& console) {
  const std::string& config_name = request.config_name;
  const std::optional<std::string>& access_file = request.access_file;
  core::Composition composition;
  if (core::compose(config_name, files, console, composition) != 0) {
    return exit_codes::kInputsUnreadable;
  }
  const std::string maxpath = composition.inputs.globals.maxpath;
  // Where the run would end before writing, the preview ends, saying so.
  if (const auto why = core::why_run_would_fail(files, maxpath)) {
    console.err.write("tolvane-check: " + why->said() + "\n");
    return exit_codes::kInputsUnreadable;
  }
  const std::string ctl_name = platform::join_path(maxpath, "msgarea.ctl");
  std::string old_text;
  if (files.kind_of(ctl_name) != platform::PathKind::kNothing &&
      !core::read_text_file(files, ctl_name, console, old_text)) {
    return exit_codes::kInputsUnreadable;
  }
  // The bytes the run would write: the nightly answer needs no comparison.
  if (!old_text.empty() && old_text == composition.msgarea_ctl) {
    if (!request.quiet) console.out.write(changes_summary({}));
    return exit_codes::kClean;
  }
  const std::optional<core::AccessSetting> access =
      core::read_access_setting(files, maxpath, access_file, console);
  if (!access) return exit_codes::kInputsUnreadable;
  // Only the entries whose text differs are read statement by statement.
  const maximus::Host host = maximus::this_host();
  const maximus::CtlFile composed = maximus::read_ctl_outline(std::move(composition.msgarea_ctl));
  const maximus::CtlFile old = maximus::read_ctl_outline(std::move(old_text));
  // What Maximus's compiler reads of each: the Include lines read in place.
  core::IncludeReading how;
  how.owner_of = ctl_name;
  core::IncludeReader included(files, maxpath, how);
  const core::IncludeGraph old_graph = included.graph_of(old, ctl_name);
  const core::IncludeGraph composed_graph = included.graph_of(composed, ctl_name);
  for (const core::IncludeGraph* graph : {&old_graph, &composed_graph}) {
    if (const core::IncludedCtl* unreadable = graph->unreadable()) {
      console.err.write(unreadable->why);
      return exit_codes::kInputsUnreadable;
    }
  }
  ReadInPlace old_read(old, old_graph), composed_read(composed, composed_graph);
  if (!old_read.expanded() || !composed_read.expanded()) {
    console.err.write("tolvane-check: what the Include lines bring in comes to more than " +
                      std::to_string(kExpansionBound) +
                      " times the bytes of the files read (files that include each other again "
                      "and again): it is not compared\n");
    return exit_codes::kInputsUnreadable;
  }
  std::vector<AreaPair> pairs;
  std::vector<Change> changes = find_changes(composition, composed_read.ctl(), old_read.ctl(),
                                             host, &pairs, nullptr, composed_read.expansion());
  if (auto line_ends = line_end_change(old, composed, platform::host_path_rules())) {
    changes.insert(changes.begin(), std::move(*line_ends));
  }
  changes = with_includes_told(std::move(changes), old_graph, old_read.expansion(), composed,
                               composed_read.expansion(), composition);
  // Maximus for UNIX keeps the CR of a CR LF line in every value: what it
  // stores of such a file is read so for the access it gives.
  const std::string& old_read_text = *old_read.ctl().text;
  const bool cr_stored =
      host == maximus::Host::kUnix && old_read_text.find('\r') != std::string::npos;
  std::optional<maximus::CtlFile> stored_old;
  if (cr_stored) stored_old = maximus::read_ctl_outline_keeping_cr(old_read_text);
  // Each widening stands beside the changes at its line.
  maximus::GainBudget budget;
  Widenings widenings = find_widenings(
      StoredFile{stored_old ? *stored_old : old_read.ctl(), old_read.expansion()},
      StoredFile{composed_read.ctl(), composed_read.expansion()},
      stored_old ? std::vector<AreaPair>() : pairs, access->classes, host, budget);
  if (!widenings.decided) {
    console.err.write("tolvane-check: access cannot be decided within " +
                      std::to_string(budget.bound()) + " steps of its search\n");
    return exit_codes::kInputsUnreadable;
  }
  for (Change& widening : widenings.found) told_at_its_file(widening, old_read.expansion());
  // The warnings of the plain check that what the run adds or changes
  // draws, and the old file did not.
  std::vector<Change> concerns = std::move(widenings.found);
  if (!changes.empty() || !concerns.empty()) {
    check::CheckHost check_host = check::this_host(files);
    check_host.classes = &access->classes;
    std::vector<Change> warnings =
        warnings_brought(composition, StoredFile{composed_read.ctl(), composed_read.expansion()},
                         old_read.ctl(), pairs, check_host);
    for (Change& warning : warnings) told_at_its_file(warning, old_read.expansion());
    concerns.insert(concerns.end(), std::make_move_iterator(warnings.begin()),
                    std::make_move_iterator(warnings.end()));
  }
  const auto counted = [&concerns](ChangeKind kind) {
    return std::count_if(concerns.begin(), concerns.end(),
                         [kind](const Change& change) { return change.kind == kind; });
  };
  const bool widened = counted(ChangeKind::kWidening) > 0;
  const bool warned = counted(ChangeKind::kWarning) > 0;
  std::vector<std::string> texts;
  for (const Change& concern : concerns) texts.push_back(concern.text);
  const std::string token = texts.empty() ? "" : token_of(texts);
  const bool accepted = !token.empty() && request.accept == token;
  changes = beside_their_lines(std::move(changes), std::move(concerns));
  if (request.quiet && changes.empty()) return exit_codes::kClean;
  const std::string shown = platform::display_path(ctl_name);
  for (const Change& change : changes) {
    console.out.write(format_change(change, shown, config_name));
  }
  if (widened && access->assumed) console.out.write(core::assumed_classes_note(maxpath));
  console.out.write(changes_summary(changes));
  if (accepted) {
    console.out.write("tolvane-check: " + token + " accepts these widenings and warnings: the "
                      "run is let through\n");
    return exit_codes::kFindings;
  }
  if (widened || warned) {
    console.out.write("tolvane-check: to let exactly these through once, accept " + token +
                      " (TOLVANE_ACCEPT, or the file tolvane.accept beside tolvane.cfg)\n");
  }
  // After the run that would fail (3), a widening before a warning, both
  // before the mere change (1).
  if (widened) return exit_codes::kWidensAccess;
  if (warned) return exit_codes::kBringsWarnings;
  return changes.empty() ? exit_codes::kClean : exit_codes::kFindings;
}

}  // namespace tolvane::preview
