#pragma once

#include "adopt/attempt.h"
#include "adopt/division_plans.h"

namespace tolvane::adopt {

// The closest proposal for the plans: first each definition as its
// division's first areas show it; where the file is not written whole,
// from all areas, then with FEORIGIN said otherwise and ORIGIN as each
// other text the areas show; area blocks where one area differs and leave
// blocks for FastEcho areas the file lacks. Each is composed as tolvane
// would and compared with the file; the closest is kept. Leave blocks go
// into the plans.
Attempt closest_attempt(const AdoptInputs& in, Plans& plans);

// Composes the attempt as tolvane would and keeps, as its notes, every
// change the first run would make (other bytes that Maximus compiles
// alike, a comment line say, are none), and how far it is from the file.
void score(const AdoptInputs& in, const Plans& plans, Attempt& attempt);

}  // namespace tolvane::adopt
