#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maximus/access_rule.h"

namespace tolvane::maximus {

// A kind of user that some rule of now lets in and no rule of before does:
// one such user, and the widest run of levels around it that gain alike.
struct Gain {
  AccessUser user;                  // the keys it holds are the fewest that gain
  bool name_counts = false;         // only a user of this name gains
  bool alias_counts = false;        // only a user of this alias gains
  std::uint16_t lowest = 0, highest = 0;  // the levels that gain so
};

// Decided exactly, never by sampling: a rule tells users apart only by the
// levels it and its classes name (so each and its neighbours, 0 and 65535
// stand for all), by the keys it names and by the names it names (so each
// and one other do); the keys are searched, not listed, pruned where the
// answer no longer depends on the keys left. Nothing where none gains.
std::optional<Gain> who_gains(const std::vector<const AccessRule*>& before,
                              const std::vector<const AccessRule*>& now);

// Whether some user of a level below level passes rule: where none does,
// below 65535 say, an unknown class name closed it.
bool lets_in_anyone_below(const AccessRule& rule, std::uint16_t level);

// The gain in a sysop's words: "users of level 30 to 99: Normal to
// AsstSysop", "users with key 1", "the user named Joe Blow".
std::string gain_in_words(const Gain& gain, const AccessClasses& classes);

}  // namespace tolvane::maximus
