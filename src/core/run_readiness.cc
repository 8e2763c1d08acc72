/*
 * Tells, without writing anything, whether a run could put its msgarea.ctl in place under a
 * MAXPATH, and words the failure if not. The directory is checked first; only when it is one does
 * the probe of the site follow, and its readiness picks the reason. RunFailure then joins reason
 * and message into the sentence shown.
 */
#include "core/run_readiness.h"

#include "conversion/area_file.h"
#include "platform/host_path.h"
#include "platform/replacement_site.h"
#include "results/exit_codes.h"

namespace tolvane::core {

std::string RunFailure::ending() const {
  return "\"" + message + "\" (exit code " +
         std::to_string(exit_codes::kAreaFileCreateFailed) + ")";
}

std::string RunFailure::said() const { return why + ": a run would end with " + ending(); }

std::optional<RunFailure> why_run_would_fail(platform::FileSystem& files,
                                             const std::string& maxpath) {
  // Holds for each failure but the lock file's, which sets its own message below.
  const char* message = conversion::kAreaFileUnopenable;
  std::string why;
  // An empty MAXPATH is looked up as the current directory, while the reason shows the value as
  // given.
  if (files.kind_of(maxpath.empty() ? "." : maxpath) != platform::PathKind::kDirectory) {
    why = "MAXPATH " + platform::display_path(maxpath) + " is no directory this user can reach";
  } else {
    const platform::SiteProbe probe =
        platform::probe_site(files, maxpath, conversion::kAreaFileNames);
    // Bound without a test: site, refused and not_a_file are optional parts of the lookup, and
    // each case below dereferences only the one its readiness implies. A new case must keep to
    // that.
    const std::optional<platform::ReplacementSite>& site = probe.lookup.site;
    const std::string ctl = platform::display_path(platform::join_path(maxpath, "msgarea.ctl"));
    switch (probe.readiness) {
      case platform::SiteReadiness::kReady:
        return std::nullopt;
      case platform::SiteReadiness::kDangling:
        why = ctl + " is a link that leads nowhere";
        break;
      case platform::SiteReadiness::kRefusedLink:
        why = ctl + " leads through the link " + platform::display_path(probe.lookup.refused->link) +
              ", which " + probe.lookup.refused->why + ": a run does not follow it";
        break;
      case platform::SiteReadiness::kNotAFile:
        why = ctl + " leads to " + platform::display_path(probe.lookup.not_a_file) +
              ", which is no regular file";
        break;
      case platform::SiteReadiness::kNameTooLong:
        why = "the new file's name " + platform::display_path(site->names.new_file) +
              " is longer than its directory takes";
        break;
      case platform::SiteReadiness::kLockUnopenable:
        why = "the lock file " + platform::display_path(site->lock) + " cannot be opened";
        message = conversion::kLockUnopenable;
        break;
      case platform::SiteReadiness::kNewFileUncreatable:
        why = "no new file can be created beside " + platform::display_path(site->names.target);
        break;
    }
  }
  return RunFailure{why, message};
}

}  // namespace tolvane::core
