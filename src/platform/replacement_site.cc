/*
 * Finds the file a configured name leads to, and locks its directory for a run that replaces it.
 * find_site derives the names to use, both as whole paths and as names inside the directory;
 * HeldSite::take then holds that directory, locks in it and walks the name a second time before it
 * hands out the site. New files and copies are made through the held directory, not through the
 * path. probe_site starts from the same lookup but takes no lock.
 */
#include "platform/replacement_site.h"

#include <utility>

#include "platform/host_path.h"

namespace tolvane::platform {

SiteLookup find_site(FileSystem& files, const std::string& directory, const SiteNames& names) {
  SiteLookup lookup;
  ReplacementSite site;
  site.name = join_path(directory, names.file);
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
  // A file that does not exist yet passes, since a run may create it.
  if (kind == PathKind::kDirectory || kind == PathKind::kOther) {
    lookup.problem = SiteProblem::kNotAFile;
    lookup.not_a_file = *target;
    return lookup;
  }
  if (*target == site.name) {
    site.names = ReplacementNames{join_path(directory, names.new_file), site.name,
                                  join_path(directory, names.backup)};
    site.lock = join_path(directory, names.lock);
    site.names_inside = ReplacementNames{names.new_file, names.file, names.backup};
  } else {
    // A link from max/msgarea.ctl to areas.ctl elsewhere gives areas.ctl.new and areas.ctl.bak
    // beside the target. The lock keeps its configured name but moves to the target's directory,
    // so that runs arriving through different links meet at one lock.
    site.names = ReplacementNames{*target + ".new", *target, *target + ".bak"};
    site.lock = beside(*target, names.lock);
    // The length of the directory part is cut off: /bbs/areas.ctl leaves areas.ctl.
    const std::string file = target->substr(beside(*target, "").size());
    site.names_inside = ReplacementNames{file + ".new", file, file + ".bak"};
  }
  site.lock_inside = names.lock;
  lookup.site = std::move(site);
  return lookup;
}

namespace {

// Asked only when the lookup has no site, so kNone does not reach the final return in practice.
SiteState state_of(SiteProblem problem) {
  switch (problem) {
    case SiteProblem::kNone: break;
    case SiteProblem::kDangling: return SiteState::kDangling;
    case SiteProblem::kRefusedLink: return SiteState::kRefusedLink;
    case SiteProblem::kNotAFile: return SiteState::kNotAFile;
  }
  return SiteState::kHeld;
}

SiteState state_of(HoldFailure failure) {
  switch (failure) {
    case HoldFailure::kNone: break;
    case HoldFailure::kNoDirectory: return SiteState::kNoDirectory;
    case HoldFailure::kUnreachable: return SiteState::kUnreachable;
    case HoldFailure::kRefusedLink: return SiteState::kRefusedLink;
    case HoldFailure::kDangling: return SiteState::kDangling;
  }
  return SiteState::kHeld;
}

// The directory of the site's file, held by a walk of its own: where the
// walk meets another file than the lookup did, a link was turned between
// the two, and the site has moved.
SiteState hold(FileSystem& files, const ReplacementSite& site, HeldPlace& place) {
  // place is filled even when the answer is kMoved; a caller may use it only after kHeld.
  place = files.hold_place_of(site.name);
  if (!place) return state_of(place.failure);
  return place.file == site.names_inside.target ? SiteState::kHeld : SiteState::kMoved;
}

}  // namespace

SiteState HeldSite::take(FileSystem& files, const std::string& directory, const SiteNames& names,
                         std::chrono::milliseconds wait, std::unique_ptr<HeldSite>& held) {
  // A site still in held gives up its lock before the new attempt, and held stays empty on every
  // result but kHeld.
  held.reset();
  SiteLookup lookup = find_site(files, directory, names);
  if (!lookup.site) return state_of(lookup.problem);
  ReplacementSite& site = *lookup.site;
  HeldPlace place;
  if (const SiteState state = hold(files, site, place); state != SiteState::kHeld) return state;
  // This may block for up to wait, which is why the name is walked again afterwards. A return
  // below drops the lock along with the local result.
  LockResult lock = place.directory->lock(site.lock_inside, wait, site.names_inside.target);
  if (lock.failure == LockFailure::kNoDirectory) return SiteState::kNoDirectory;
  if (lock.failure == LockFailure::kUnopenable) return SiteState::kLockUnopenable;
  if (!lock) return SiteState::kLockHeldElsewhere;
  // Another run may have turned the name to another file meanwhile.
  HeldPlace now;
  if (const SiteState state = hold(files, site, now); state != SiteState::kHeld) return state;
  // hold() compares only the file's name. A link turned from /a/areas.ctl to /b/areas.ctl passes
  // that test, and only comparing the directories shows the move.
  if (!now.directory->is(*place.directory)) return SiteState::kMoved;
  held.reset(new HeldSite(std::move(site), std::move(place.directory), std::move(lock.held)));
  return SiteState::kHeld;
}

std::unique_ptr<ReplacementFile> HeldSite::create_new_file() const {
  // The new file keeps a reference to the held directory, so it must be destroyed before this
  // site.
  return ReplacementFile::create(*directory_, site_.names_inside);
}

std::optional<std::string> HeldSite::keep_copy(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    if (directory_->exists(name)) continue;
    // A failed copy ends the search; later names are tried only when earlier ones are taken.
    if (!directory_->copy_new(site_.names_inside.target, name)) return std::nullopt;
    directory_->sync(name);
    return name;
  }
  return std::nullopt;
}

std::string HeldSite::first_bytes(std::size_t count) const {
  const std::unique_ptr<InputFile> file = directory_->open_input(site_.names_inside.target);
  if (!file) return "";
  std::string bytes(count, '\0');
  // Cuts the string to what was read: a file of 100 bytes asked for 512 gives 100.
  bytes.resize(file->read(reinterpret_cast<unsigned char*>(&bytes[0]), count));
  return bytes;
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

// The checks run in the order a run would meet them, and the first that fails decides the result.
// The name's length is tested before creation is, so a target of 252 characters, which ".new"
// brings to 256, is reported as too long where names end at 255.
SiteProbe probe_site(FileSystem& files, const std::string& directory, const SiteNames& names) {
  SiteProbe probe{SiteReadiness::kReady, find_site(files, directory, names)};
  const std::optional<ReplacementSite>& site = probe.lookup.site;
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
