/*
 * Resolves a configured name to the file it leads to and derives from that the names of the new
 * file, the backup and the lock. HeldSite::take() does so before and after taking the lock and
 * compares the two targets, so that the lock it keeps belongs to the file that will be replaced.
 * probe_site() resolves once and only asks the file system what a run would meet.
 */
#include "platform/replacement_site.h"

#include <utility>

#include "platform/host_path.h"

namespace tolvane::platform {

SiteLookup find_site(FileSystem& files, const std::string& directory, const SiteNames& names) {
  SiteLookup lookup;
  ReplacementSite site;
  site.name = join_path(directory, names.file);
  // Asked before final_target(), so that a refused link ends the lookup before its target is used.
  lookup.refused = files.refused_link(site.name);
  if (lookup.refused) {
    lookup.problem = SiteProblem::kRefusedLink;
    return lookup;
  }
  const std::optional<std::string> target = files.final_target(site.name);
  if (!target) {
    lookup.problem = SiteProblem::kDangling;
    return lookup;
  }
  // A device or a pipe would take a regular file's place, mode and all.
  const PathKind kind = files.kind_of(*target);
  if (kind == PathKind::kDirectory || kind == PathKind::kOther) {
    lookup.problem = SiteProblem::kNotAFile;
    lookup.not_a_file = *target;
    return lookup;
  }
  if (*target == site.name) {
    site.names = ReplacementNames{join_path(directory, names.new_file), site.name,
                                  join_path(directory, names.backup)};
    site.lock = join_path(directory, names.lock);
  } else {
    // If "max/msgarea.ctl" leads to "/data/areas.ctl", the new file is "/data/areas.ctl.new" and
    // the lock "/data/msgarea.lck". Runs that come from different directories with the same lock
    // name thus meet at one lock.
    site.names = ReplacementNames{*target + ".new", *target, *target + ".bak"};
    site.lock = beside(*target, names.lock);
  }
  lookup.site = std::move(site);
  return lookup;
}

namespace {

SiteState state_of(SiteProblem problem) {
  switch (problem) {
    case SiteProblem::kNone: break;
    case SiteProblem::kDangling: return SiteState::kDangling;
    case SiteProblem::kRefusedLink: return SiteState::kRefusedLink;
    case SiteProblem::kNotAFile: return SiteState::kNotAFile;
  }
  // Reached for kNone only. take() asks only when there is no site, and find_site() then has set a
  // problem.
  return SiteState::kHeld;
}

}  // namespace

SiteState HeldSite::take(FileSystem& files, const std::string& directory, const SiteNames& names,
                         std::chrono::milliseconds wait, std::unique_ptr<HeldSite>& held) {
  // Emptied first, so that held is null after every failure and a site the caller still had is let
  // go before the wait for the new lock.
  held.reset();
  SiteLookup lookup = find_site(files, directory, names);
  if (!lookup.site) return state_of(lookup.problem);
  ReplacementSite& site = *lookup.site;
  LockResult lock = files.lock(site.lock, wait, site.names.target);
  if (lock.failure == LockFailure::kNoDirectory) return SiteState::kNoDirectory;
  if (lock.failure == LockFailure::kUnopenable) return SiteState::kLockUnopenable;
  if (!lock) return SiteState::kLockHeldElsewhere;
  // Another run may have turned the name to another file meanwhile.
  const SiteLookup now = find_site(files, directory, names);
  if (!now.site) return state_of(now.problem);
  // The lock guards the earlier target, not the one the name leads to now. Returning destroys the
  // local lock result, and the caller gets no site.
  if (now.site->names.target != site.names.target) return SiteState::kMoved;
  held.reset(new HeldSite(std::move(site), std::move(lock.held)));
  return SiteState::kHeld;
}

std::unique_ptr<ReplacementFile> HeldSite::create_new_file(FileSystem& files) const {
  return ReplacementFile::create(files, site_.names);
}

namespace {

SiteReadiness readiness_of(SiteProblem problem) {
  switch (problem) {
    case SiteProblem::kNone: break;
    case SiteProblem::kDangling: return SiteReadiness::kDangling;
    case SiteProblem::kRefusedLink: return SiteReadiness::kRefusedLink;
    case SiteProblem::kNotAFile: return SiteReadiness::kNotAFile;
  }
  return SiteReadiness::kReady;
}

}  // namespace

SiteProbe probe_site(FileSystem& files, const std::string& directory, const SiteNames& names) {
  SiteProbe probe{SiteReadiness::kReady, find_site(files, directory, names)};
  const std::optional<ReplacementSite>& site = probe.lookup.site;
  // The first obstacle found is the one reported, in the order a run meets them: the name, the
  // lock, then the new file.
  if (!site) {
    probe.readiness = readiness_of(probe.lookup.problem);
  } else if (!files.may_open_lock(site->lock)) {
    probe.readiness = SiteReadiness::kLockUnopenable;
  } else if (!files.name_fits(site->names.new_file)) {
    probe.readiness = SiteReadiness::kNameTooLong;
  } else if (!files.may_create_beside(site->names.new_file)) {
    probe.readiness = SiteReadiness::kNewFileUncreatable;
  }
  return probe;
}

}  // namespace tolvane::platform
