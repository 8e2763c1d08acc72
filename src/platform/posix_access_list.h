#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace tolvane::platform {

// The POSIX access list of the file name in the directory at (AT_FDCWD: a
// path), empty where it has none; nothing where it cannot be read. A name
// in a held directory is never a link followed.
std::optional<std::string> access_list_at(int at, const std::string& name);

// Gives the new file open at fd, owned as it now is, the permissions of the
// old file whose access list is list (status: its stat before; now: the new file's) and
// nothing more: its mode, less what an owner or group that could not be
// kept would gain, and its POSIX access list (Linux). Where the old file
// has no list, the new one gets none either: a default list of the
// directory would add entries. Where a list cannot be set, the new file
// keeps its mode alone, its group bits no wider than the old group entry
// and mask together. False where a step failed that the host permits: the
// new file then grants what is unknown and must not be used.
bool give_permissions_of(const std::optional<std::string>& list, const struct stat& original,
                         const struct stat& now, int fd);

}  // namespace tolvane::platform
