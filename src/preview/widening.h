#pragma once

#include <vector>

#include "core/included_ctl.h"
#include "maximus/access_gain.h"
#include "maximus/access_rule.h"
#include "maximus/ctl_reader.h"
#include "maximus/opened_paths.h"
#include "preview/changes.h"

namespace tolvane::preview {

// What Maximus's compiler reads of a file: the file with what its Include
// lines bring in, read in place (expansion: where each line comes from;
// nullptr where the text is the file's own).
struct StoredFile {
  const maximus::CtlFile& ctl;
  const core::ExpandedCtl* expansion = nullptr;
};

// The widenings of a run, and whether they could be decided within the
// budget of the search.
struct Widenings {
  std::vector<Change> found;
  bool decided = true;
};

// Where a run widens access, as Maximus decides it, comparing what its
// compiler stores for the old file and for the composed one, each with the
// areas its Include lines bring in. Rights are a base's, not an area's
// name's: a user gains where, on a message base of the old file (its Path
// as Maximus opens it, and its kind), some area of the new file lets him
//   - enter, whom no old area on it let in;
//   - write, where every old area on it that let him in was ReadOnly;
//   - enter without a Barricade's password, where each such old area had one;
//   - use a menu option that an Override decides, where no old area on it
//     let him (an option decided by the menu's own rule, which is not read
//     here, may let in anyone).
// A base no area of the old file opened, and areas removed, are none.
// Each stands at its line of the old file's text and names a kind of user
// who gains. pairs: the areas both files hold; an area written again as it
// stood changes nothing.
Widenings find_widenings(const StoredFile& old, const StoredFile& composed,
                         const std::vector<AreaPair>& pairs, const maximus::AccessClasses& classes,
                         maximus::Host host, maximus::GainBudget& budget);

}  // namespace tolvane::preview
