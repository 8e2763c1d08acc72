#pragma once

#include <vector>

#include "maximus/access_rule.h"
#include "maximus/ctl_reader.h"
#include "maximus/opened_paths.h"
#include "preview/changes.h"

namespace tolvane::preview {

// Where a run widens access, as Maximus decides it, comparing what its
// compiler stores for the old file and for composed:
// - a user may enter a message base of the old file (its stored Path and
//   kind) whom no area of the old file on that base let in: an area's
//   rule, an area moved onto another's base, areas sharing one base;
// - an area both files hold (pairs) loses ReadOnly, an Override line or
//   its Barricade, or gets a wider rule in an Override.
// A base no area of the old file opened, and areas removed, are none. Each
// stands at its line of the old file and names a kind of user who gains.
std::vector<Change> find_widenings(const maximus::CtlFile& old, const maximus::CtlFile& composed,
                                   const std::vector<AreaPair>& pairs,
                                   const maximus::AccessClasses& classes, maximus::Host host);

}  // namespace tolvane::preview
