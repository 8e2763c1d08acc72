#pragma once

#include <vector>

#include "check/checks.h"
#include "core/composition.h"
#include "core/included_ctl.h"
#include "maximus/ctl_reader.h"
#include "preview/changes.h"
#include "preview/widening.h"

namespace tolvane::preview {

// The warnings of the plain check that a run brings: drawn by an area it
// adds or changes, or by a division line it adds or changes, and not drawn
// by the old file checked alike, what its Include lines bring in among it
// (the same check of the same text anywhere in it: a base that was missing
// before as well is no new warning). Each
// stands at the old line of what draws it (0 for what is new), with the
// line of tolvane.cfg it comes from. pairs: the areas both files hold.
std::vector<Change> warnings_brought(const core::Composition& composition,
                                     const StoredFile& composed, const maximus::CtlFile& old,
                                     const std::vector<AreaPair>& pairs,
                                     const check::CheckHost& host);

}  // namespace tolvane::preview
