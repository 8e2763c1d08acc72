#pragma once

#include <string>

#include "adopt/attempt.h"
#include "adopt/division_plans.h"

namespace tolvane::adopt {

// The tolvane.cfg an attempt proposes: its global settings, each plan's
// definition and area blocks at the plan's place, the file's Include
// lines where they stand; with_notes, the comments that say what the first
// run would change, and commented definitions of the FastEcho groups no
// division holds. Notes each definition's lines in the attempt.
std::string proposal_text(const AdoptInputs& in, const Plans& plans, Attempt& attempt,
                          bool with_notes);

}  // namespace tolvane::adopt
