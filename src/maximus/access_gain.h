#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maximus/access_boxes.h"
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

// How much searching a question of access may take: bounded, so that no
// file can stall the search, and the same for every file. A step is a box
// looked at in one region of the search.
class GainBudget {
 public:
  static constexpr std::uint64_t kSteps = 400'000'000;
  explicit GainBudget(std::uint64_t steps = kSteps) : bound_(steps), left_(steps) {}

  // False, and exhausted from then on, where steps are more than are left.
  bool spend(std::uint64_t steps) {
    if (exhausted_ || steps > left_) {
      exhausted_ = true;
      return false;
    }
    left_ -= steps;
    return true;
  }
  bool exhausted() const { return exhausted_; }
  std::uint64_t bound() const { return bound_; }

 private:
  std::uint64_t bound_;
  std::uint64_t left_;
  bool exhausted_ = false;
};

// Whether some user gains: one whom a term of now lets in and no term of
// before. Decided exactly, never by sampling: the users the rules let in
// are boxes (see access_boxes.h) and the search splits the levels and keys
// until each part is either in a box of before or in none; the gain found
// is the one of the lowest level. decided is false where the budget ran
// out first.
struct GainAnswer {
  std::optional<Gain> gain;
  bool decided = true;
};
GainAnswer decide_gain(const AccessFormula& before, const AccessFormula& now,
                       GainBudget& budget);

// The same for rules, each a term of its own, within a budget of its own,
// which a few rules never exhaust.
std::optional<Gain> who_gains(const std::vector<const AccessRule*>& before,
                              const std::vector<const AccessRule*>& now);

// Whether some user of a level below level passes rule: where none does,
// below 65535 say, an unknown class name closed it.
bool lets_in_anyone_below(const AccessRule& rule, std::uint16_t level);

// The gain in a sysop's words: "users of level 30 to 99: Normal to
// AsstSysop", "users with key 1", "the user named Joe Blow".
std::string gain_in_words(const Gain& gain, const AccessClasses& classes);

}  // namespace tolvane::maximus
