#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace tolvane::platform {

// The first link on the way to host_name, its directories' included, that
// belongs to neither this user, nor root, nor the owner of what it leads
// to: the rule Linux's protected_symlinks applies in sticky directories,
// here in every directory. Nothing where every link may be followed, or
// where the way ends before a link (what is missing is told elsewhere).
std::optional<RefusedLink> first_refused_link(const std::string& host_name);

}  // namespace tolvane::platform
