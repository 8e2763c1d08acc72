#include "preview/preview_run.h"

#include <utility>
#include <vector>

#include "check/check_run.h"
#include "check/composition.h"
#include "check/ctl_text.h"
#include "check/run_readiness.h"
#include "maximus/ctl_reader.h"
#include "preview/changes.h"
#include "platform/file_system.h"
#include "platform/host_path.h"

namespace tolvane::preview {

int show_changes(platform::FileSystem& files, const std::string& config_name,
                 platform::Console& console) {
  check::Composition composition;
  if (check::compose(config_name, files, console, composition) != 0) {
    return check::kInputsUnreadable;
  }
  const std::string maxpath = composition.inputs.globals.maxpath;
  // Where the run would end before writing, the preview ends, saying so.
  if (const auto why = check::why_run_would_fail(files, maxpath)) {
    console.err.write("tolvane-check: " + why->said() + "\n");
    return check::kInputsUnreadable;
  }
  const std::string ctl_name = platform::join_path(maxpath, "msgarea.ctl");
  std::string old_text;
  if (files.kind_of(ctl_name) != platform::PathKind::kNothing &&
      !check::read_ctl_text(files, ctl_name, console, old_text)) {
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
                                             maximus::this_host());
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
