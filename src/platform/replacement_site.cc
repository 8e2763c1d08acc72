#include "platform/replacement_site.h"

#include <utility>

#include "platform/host_path.h"

namespace tolvane::platform {

std::optional<ReplacementSite> find_site(FileSystem& files, const std::string& directory,
                                         const SiteNames& names) {
  ReplacementSite site;
  site.name = join_path(directory, names.file);
  const std::optional<std::string> target = files.final_target(site.name);
  if (!target) return std::nullopt;
  if (*target == site.name) {
    site.names = ReplacementNames{join_path(directory, names.new_file), site.name,
                                  join_path(directory, names.backup)};
    site.lock = join_path(directory, names.lock);
  } else {
    site.names = ReplacementNames{*target + ".new", *target, *target + ".bak"};
    site.lock = beside(*target, names.lock);
  }
  return site;
}

SiteState HeldSite::take(FileSystem& files, const std::string& directory, const SiteNames& names,
                         std::chrono::milliseconds wait, std::unique_ptr<HeldSite>& held) {
  held.reset();
  std::optional<ReplacementSite> site = find_site(files, directory, names);
  if (!site) return SiteState::kDangling;
  LockResult lock = files.lock(site->lock, wait);
  if (lock.failure == LockFailure::kNoDirectory) return SiteState::kNoDirectory;
  if (lock.failure == LockFailure::kUnopenable) return SiteState::kLockUnopenable;
  if (!lock) return SiteState::kLockHeldElsewhere;
  // Another run may have turned the name to another file meanwhile.
  const std::optional<ReplacementSite> now = find_site(files, directory, names);
  if (!now || now->names.target != site->names.target) return SiteState::kMoved;
  held.reset(new HeldSite(std::move(*site), std::move(lock.held)));
  return SiteState::kHeld;
}

std::unique_ptr<ReplacementFile> HeldSite::create_new_file(FileSystem& files) const {
  return ReplacementFile::create(files, site_.names);
}

SiteProbe probe_site(FileSystem& files, const std::string& directory, const SiteNames& names) {
  SiteProbe probe{SiteReadiness::kReady, find_site(files, directory, names)};
  if (!probe.site) {
    probe.readiness = SiteReadiness::kDangling;
  } else if (!files.may_open_lock(probe.site->lock)) {
    probe.readiness = SiteReadiness::kLockUnopenable;
  } else if (!files.may_create_beside(probe.site->names.new_file)) {
    probe.readiness = SiteReadiness::kNewFileUncreatable;
  }
  return probe;
}

}  // namespace tolvane::platform
