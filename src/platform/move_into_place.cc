#include "platform/move_into_place.h"

namespace tolvane::platform {
namespace {

// Where rename cannot replace (OS/2, DOS): the old file steps aside under
// the backup name, the new one takes its place, and only then is the old
// one removed.
bool move_aside_then_into_place(FileSystem& files, const ReplacementNames& names) {
  bool moved_aside = false;
  if (files.exists(names.target)) {
    // The target holds a complete file, so a backup left by an interrupted
    // run is stale.
    files.remove(names.backup);
    if (!files.rename(names.target, names.backup)) return false;
    moved_aside = true;
  }
  if (!files.rename(names.new_file, names.target)) {
    if (moved_aside) files.rename(names.backup, names.target);
    return false;
  }
  // The new file is in place; an old file left behind harms nothing.
  files.remove(names.backup);
  return true;
}

}  // namespace

bool move_into_place(FileSystem& files, const ReplacementNames& names) {
  const bool in_place = files.rename_replaces()
                            ? files.rename(names.new_file, names.target)
                            : move_aside_then_into_place(files, names);
  // Once in place the new file stays the result even if the directory
  // cannot be synced: there is no way back to the old one.
  if (in_place) files.sync_directory_of(names.target);
  return in_place;
}

}  // namespace tolvane::platform
