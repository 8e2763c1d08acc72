#include "preview/preview_run.h"

#include <optional>
#include <utility>
#include <vector>

#include "check/check_run.h"
#include "check/composition.h"
#include "check/ctl_text.h"
#include "conversion/area_file.h"
#include "maximus/ctl_reader.h"
#include "preview/changes.h"
#include "platform/file_system.h"
#include "platform/host_path.h"

namespace tolvane::preview {
namespace {

// Where a run would end with exit code 12 before it writes, the preview
// ends, saying so; true where a run could write its file.
bool run_could_begin(platform::FileSystem& files, const std::string& maxpath,
                     platform::Console& console) {
  const platform::SiteReadiness readiness =
      platform::probe_site(files, maxpath, conversion::kAreaFileNames);
  if (readiness == platform::SiteReadiness::kReady) return true;
  const std::optional<platform::ReplacementSite> site =
      platform::find_site(files, maxpath, conversion::kAreaFileNames);
  const std::string ctl = platform::display_path(platform::join_path(maxpath, "msgarea.ctl"));
  std::string why;
  const char* message = "Error opening msgarea.ctl";
  switch (readiness) {
    case platform::SiteReadiness::kDangling:
      why = ctl + " is a link that leads nowhere";
      break;
    case platform::SiteReadiness::kLockUnopenable:
      why = "the lock file " + platform::display_path(site->lock) + " cannot be opened";
      message = "Error opening msgarea.lck";
      break;
    default:
      why = "no new file can be created beside " + platform::display_path(site->names.target);
      break;
  }
  console.err.write("tolvane-check: " + why + ": a run would end with \"" + message +
                    "\" (exit code 12)\n");
  return false;
}

}  // namespace

int show_changes(const std::string& config_name, platform::Console& console) {
  check::Composition composition;
  if (check::compose(config_name, platform::host_file_system(), console, composition) != 0) {
    return check::kInputsUnreadable;
  }
  platform::FileSystem& files = platform::host_file_system();
  const std::string maxpath = composition.inputs.globals.maxpath;
  if (files.kind_of(maxpath.empty() ? "." : maxpath) != platform::PathKind::kDirectory) {
    console.err.write("tolvane-check: MAXPATH " + platform::display_path(maxpath) +
                      " is no directory this user can reach: a run would end with "
                      "\"Error opening msgarea.ctl\" (exit code 12)\n");
    return check::kInputsUnreadable;
  }
  if (!run_could_begin(files, maxpath, console)) return check::kInputsUnreadable;
  const std::string ctl_name = platform::join_path(maxpath, "msgarea.ctl");
  std::string old_text;
  if (files.kind_of(ctl_name) != platform::PathKind::kNothing &&
      !check::read_ctl_text(ctl_name, console, old_text)) {
    return check::kInputsUnreadable;
  }
  // The bytes the run would write: the nightly answer needs no comparison.
  if (!old_text.empty() && old_text == composition.msgarea_ctl) {
    console.out.write(changes_summary({}));
    return check::kClean;
  }
  // Only the entries whose text differs are read statement by statement.
  const maximus::CtlFile composed = maximus::read_ctl_outline(std::move(composition.msgarea_ctl));
  const maximus::CtlFile old = maximus::read_ctl_outline(std::move(old_text));
  std::vector<Change> changes = find_changes(composition, composed, old,
                                             maximus::host_of(platform::host_path_rules()));
  if (auto line_ends = line_end_change(old, composed, platform::host_path_rules())) {
    changes.insert(changes.begin(), std::move(*line_ends));
  }
  const std::string shown = platform::display_path(ctl_name);
  for (const Change& change : changes) {
    console.out.write(format_change(change, shown, config_name));
  }
  console.out.write(changes_summary(changes));
  return changes.empty() ? check::kClean : check::kWarnings;
}

}  // namespace tolvane::preview
