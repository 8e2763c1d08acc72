#pragma once

#include <string_view>

#include "maximus/access_rule.h"

namespace tolvane::maximus {

// The classes of the access.ctl Maximus 3 is distributed with, Transient
// (Twit) at 0 to Hidden at 65535.
const AccessClasses& distributed_classes();

// The classes of an access.ctl's text: each "Access <name>" block to its
// "End Access" with its Level and Alias (its other statements do not
// matter here), lowest level first. '%' and ';' begin a comment, as in
// Maximus's other control files.
AccessClasses read_access_classes(std::string_view text);

}  // namespace tolvane::maximus
