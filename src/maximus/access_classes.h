#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maximus/access_rule.h"

namespace tolvane::maximus {

// The classes of the access.ctl Maximus 3 is distributed with, Transient
// (Twit) at 0 to Hidden at 65535.
const AccessClasses& distributed_classes();

// A line of access.ctl that Maximus's compiler complains of.
struct AccessCtlTrouble {
  int line = 0;
  std::string text;  // the line, comment and blanks at its ends cut
  const char* what;  // what the compiler does with it
};

struct AccessCtl {
  AccessClasses classes;  // lowest level first
  std::vector<AccessCtlTrouble> troubles;
};

// An access.ctl's text as Maximus's compiler reads it: each "Access <name>"
// block to its "End" with its Level and Alias (its other statements do not
// matter here). '%' and ';' begin a comment. A name and an alias are the
// rest of their line, blanks at its end kept; a class without Level is 10;
// Level is read as C's atol kept to 16 bits; a second class of one name is
// refused and the first stands; a block goes on to its End, so an Access
// line inside one begins no class.
AccessCtl read_access_ctl(std::string_view text);
AccessClasses read_access_classes(std::string_view text);

}  // namespace tolvane::maximus
