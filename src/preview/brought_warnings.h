#pragma once

#include <vector>

#include "check/checks.h"
#include "core/composition.h"
#include "core/included_ctl.h"
#include "maximus/ctl_reader.h"
#include "preview/changes.h"

namespace tolvane::preview {

// The warnings of the plain check that a run brings: drawn by an area it
// adds or changes, or by a division line it adds or changes, and not drawn
// by the old file checked alike, its included files too (the same check of
// the same text anywhere in them: a base that was missing before as well
// is no new warning). Each
// stands at the old line of what draws it (0 for what is new), with the
// line of tolvane.cfg it comes from. pairs: the areas both files hold.
std::vector<Change> warnings_brought(const core::Composition& composition,
                                     const maximus::CtlFile& composed, const maximus::CtlFile& old,
                                     const core::IncludeGraph& old_included,
                                     const std::vector<AreaPair>& pairs,
                                     const check::CheckHost& host);

}  // namespace tolvane::preview
