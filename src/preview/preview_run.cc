#include "preview/preview_run.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "check/checks.h"
#include "results/exit_codes.h"
#include "core/composition.h"
#include "core/digest.h"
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
  core::Digest digest;
  for (const std::string& text : texts) {
    digest.add(text);
    digest.add("\n");
  }
  return digest.hex();
}

namespace {

// Both files as Maximus's compiler reads them: outlines (only the entries
// whose text differs are read statement by statement), each with what its
// Include lines bring in, read in place.
class BothFiles {
 public:
  BothFiles(std::string old_text, std::string composed_text, core::IncludeReader& included,
            const std::string& ctl_name)
      : composed_(maximus::read_ctl_outline(std::move(composed_text))),
        old_(maximus::read_ctl_outline(std::move(old_text))),
        old_graph_(included.graph_of(old_, ctl_name)),
        composed_graph_(included.graph_of(composed_, ctl_name)),
        old_read_(old_, old_graph_),
        composed_read_(composed_, composed_graph_) {}

  // Nothing where both are read whole, else why not, after its message.
  bool fully_read(platform::Console& console) const {
    for (const core::IncludeGraph* graph : {&old_graph_, &composed_graph_}) {
      if (const core::IncludedCtl* unreadable = graph->unreadable()) {
        console.err.write(unreadable->why);
        return false;
      }
    }
    if (old_read_.expanded() && composed_read_.expanded()) return true;
    console.err.write("tolvane-check: what the Include lines bring in comes to more than " +
                      std::to_string(kExpansionBound) +
                      " times the bytes of the files read (files that include each other again "
                      "and again): it is not compared\n");
    return false;
  }

  const maximus::CtlFile& old() const { return old_; }
  const maximus::CtlFile& composed() const { return composed_; }
  const core::IncludeGraph& old_graph() const { return old_graph_; }
  const ReadInPlace& old_read() const { return old_read_; }
  const ReadInPlace& composed_read() const { return composed_read_; }
  StoredFile composed_stored() const {
    return StoredFile{composed_read_.ctl(), composed_read_.expansion()};
  }

 private:
  const maximus::CtlFile composed_;
  const maximus::CtlFile old_;
  const core::IncludeGraph old_graph_;
  const core::IncludeGraph composed_graph_;
  const ReadInPlace old_read_;
  const ReadInPlace composed_read_;
};

// What the run changes, told at the lines of the files they stand in.
std::vector<Change> changes_between(const core::Composition& composition, const BothFiles& both,
                                    maximus::Host host, std::vector<AreaPair>& pairs) {
  const ReadInPlace& old_read = both.old_read();
  const ReadInPlace& composed_read = both.composed_read();
  std::vector<Change> changes = find_changes(composition, composed_read.ctl(), old_read.ctl(), host,
                                             &pairs, nullptr, composed_read.expansion());
  if (auto line_ends = line_end_change(both.old(), both.composed(), platform::host_path_rules())) {
    changes.insert(changes.begin(), std::move(*line_ends));
  }
  return with_includes_told(std::move(changes), both.old_graph(), old_read.expansion(),
                            both.composed(), composed_read.expansion(), composition);
}

// Who may newly enter where: nothing where the search does not end within
// its bound, after the message.
std::optional<std::vector<Change>> widenings_between(const BothFiles& both,
                                                     const std::vector<AreaPair>& pairs,
                                                     const maximus::AccessClasses& classes,
                                                     maximus::Host host,
                                                     platform::Console& console) {
  // Maximus for UNIX keeps the CR of a CR LF line in every value: what it
  // stores of such a file is read so for the access it gives.
  const ReadInPlace& old_read = both.old_read();
  const std::string& old_text = *old_read.ctl().text;
  std::optional<maximus::CtlFile> stored_old;
  if (host == maximus::Host::kUnix && old_text.find('\r') != std::string::npos) {
    stored_old = maximus::read_ctl_outline_keeping_cr(old_text);
  }
  maximus::GainBudget budget;
  Widenings widenings =
      find_widenings(StoredFile{stored_old ? *stored_old : old_read.ctl(), old_read.expansion()},
                     both.composed_stored(), stored_old ? std::vector<AreaPair>() : pairs,
                     classes, host, budget);
  if (!widenings.decided) {
    console.err.write("tolvane-check: access cannot be decided within " +
                      std::to_string(budget.bound()) + " steps of its search\n");
    return std::nullopt;
  }
  for (Change& widening : widenings.found) told_at_its_file(widening, old_read.expansion());
  return std::move(widenings.found);
}

// How --changes ends: its report, and the exit that says what it holds.
int report(std::vector<Change> changes, std::vector<Change> concerns,
           const ChangesRequest& request, const std::string& ctl_name, bool classes_assumed,
           const std::string& maxpath, platform::Console& console) {
  const auto any = [&concerns](ChangeKind kind) {
    return std::any_of(concerns.begin(), concerns.end(),
                       [kind](const Change& change) { return change.kind == kind; });
  };
  const bool widened = any(ChangeKind::kWidening);
  const bool warned = any(ChangeKind::kWarning);
  std::vector<std::string> texts;
  for (const Change& concern : concerns) texts.push_back(concern.text);
  const std::string token = texts.empty() ? "" : token_of(texts);
  const bool accepted = !token.empty() && request.accept == token;
  changes = beside_their_lines(std::move(changes), std::move(concerns));
  if (request.quiet && changes.empty()) return exit_codes::kClean;
  const std::string shown = platform::display_path(ctl_name);
  for (const Change& change : changes) {
    console.out.write(format_change(change, shown, request.config_name));
  }
  if (widened && classes_assumed) console.out.write(core::assumed_classes_note(maxpath));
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

}  // namespace

int show_changes(platform::FileSystem& files, const ChangesRequest& request,
                 platform::Console& console) {
  core::Composition composition;
  if (core::compose(request.config_name, files, console, composition) != 0) {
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
      core::read_access_setting(files, maxpath, request.access_file, console);
  if (!access) return exit_codes::kInputsUnreadable;
  core::IncludeReading how;
  how.owner_of = ctl_name;
  core::IncludeReader included(files, maxpath, how);
  const BothFiles both(std::move(old_text), std::move(composition.msgarea_ctl), included,
                       ctl_name);
  if (!both.fully_read(console)) return exit_codes::kInputsUnreadable;
  const maximus::Host host = maximus::this_host();
  std::vector<AreaPair> pairs;
  std::vector<Change> changes = changes_between(composition, both, host, pairs);
  // Each widening stands beside the changes at its line.
  std::optional<std::vector<Change>> concerns =
      widenings_between(both, pairs, access->classes, host, console);
  if (!concerns) return exit_codes::kInputsUnreadable;
  // The warnings of the plain check that what the run adds or changes
  // draws, and the old file did not.
  if (!changes.empty() || !concerns->empty()) {
    check::CheckHost check_host = check::this_host(files);
    check_host.classes = &access->classes;
    std::vector<Change> warnings = warnings_brought(composition, both.composed_stored(),
                                                    both.old_read().ctl(), pairs, check_host);
    for (Change& warning : warnings) told_at_its_file(warning, both.old_read().expansion());
    concerns->insert(concerns->end(), std::make_move_iterator(warnings.begin()),
                     std::make_move_iterator(warnings.end()));
  }
  return report(std::move(changes), std::move(*concerns), request, ctl_name, access->assumed,
                maxpath, console);
}

}  // namespace tolvane::preview
