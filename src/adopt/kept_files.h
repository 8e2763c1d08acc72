#pragma once

#include <cstddef>
#include <string>

#include "adopt/division_plans.h"
#include "maximus/ctl_reader.h"

// With --keep, what no setting can write (a division that holds no
// FastEcho area, an area outside divisions FastEcho lacks) goes byte for
// byte into files of the sysop's that INCLUDE lines name.
namespace tolvane::adopt {

// Whether --keep asks for kept files (and the file's text is there).
bool keeps_files(const AdoptInputs& in);

// Marks the lines of division d, from its MsgDivisionBegin line to its
// MsgDivisionEnd line, to be kept; false where there is none to give or it
// holds another division.
bool keep_division(const AdoptInputs& in, std::size_t d, DivisionPlan& plan);

// The plan that keeps an area outside divisions as it stands.
DivisionPlan kept_outside_area(const AdoptInputs& in, const maximus::CtlArea& area);

// Consecutive kept blocks share a file; the first file is the one --keep
// names, the others are numbered beside it ("local.ctl", "local-2.ctl").
void assign_kept_files(const AdoptInputs& in, Plans& plans);

// The kept files' lines in the place of the Include lines that name them:
// what Maximus reads of them.
void expand_kept_files(const Plans& plans, std::string& text);

}  // namespace tolvane::adopt
