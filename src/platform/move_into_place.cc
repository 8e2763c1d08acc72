#include "platform/move_into_place.h"

#include "platform/held_directory.h"

namespace tolvane::platform {
namespace {

// Where rename cannot replace (OS/2, DOS): the old file steps aside under
// the backup name, the new one takes its place, and only then is the old
// one removed.
bool move_aside_then_into_place(HeldDirectory& directory, const ReplacementNames& names) {
  bool moved_aside = false;
  if (directory.exists(names.target)) {
    // The target holds a complete file, so a backup left by an interrupted
    // run is stale.
    directory.remove(names.backup);
    if (!directory.rename(names.target, names.backup)) return false;
    moved_aside = true;
  }
  if (!directory.rename(names.new_file, names.target)) {
    if (moved_aside) directory.rename(names.backup, names.target);
    return false;
  }
  // The new file is in place; an old file left behind harms nothing.
  directory.remove(names.backup);
  return true;
}

}  // namespace

bool move_into_place(HeldDirectory& directory, const ReplacementNames& names) {
  const bool in_place = directory.rename_replaces()
                            ? directory.rename(names.new_file, names.target)
                            : move_aside_then_into_place(directory, names);
  // Once in place the new file stays the result even if the directory
  // cannot be synced: there is no way back to the old one.
  if (in_place) directory.sync(names.target);
  return in_place;
}

bool move_into_place(FileSystem& files, const ReplacementNames& names) {
  PathDirectory by_name(files, "");
  return move_into_place(by_name, names);
}

}  // namespace tolvane::platform
