/*
 * Finds a user that a new set of access rules lets in and an old set refuses, and puts that user
 * into words. GainSearch tries one level of each run the rules tell apart with each named name and
 * alias and one other, leaving the keys undecided at first. Sets of possible outcomes pass up from
 * qualifier to rule to rule set, and a branch of the key search ends once its answer is settled.
 * The first gain found is stripped of what it does not need, then widened over neighbouring
 * levels. The outcome functions restate passes and lets_in, so both sides must change together.
 */
#include "maximus/access_gain.h"

#include <algorithm>
#include <set>

#include "maximus/ctl_syntax.h"

namespace tolvane::maximus {
namespace {

// What an answer may still be while some keys are undecided: a set of
// outcomes.
enum Outcomes : unsigned { kNo = 1, kYes = 2, kEither = 3 };

// The keys decided so far: known ones, and of those the ones held.
struct Keys {
  std::uint32_t known = 0;
  std::uint32_t held = 0;
};

// Gives the answer of passes where it is settled, and both answers while a named key is open. For
// "30/1!A" and level 40, no key known gives kEither, A known and held gives kNo, and 1 held with A
// known to be missing gives kYes.
unsigned qualifier_outcomes(const Qualifier& qualifier, const AccessUser& user, Keys keys) {
  if (qualifier.kind != Qualifier::Kind::kLevel) return passes(qualifier, user) ? kYes : kNo;
  if (!level_passes(qualifier, user.level)) return kNo;
  if ((qualifier.keys_held & keys.known & ~keys.held) != 0) return kNo;
  if ((qualifier.keys_lacked & keys.known & keys.held) != 0) return kNo;
  return ((qualifier.keys_held | qualifier.keys_lacked) & ~keys.known) != 0 ? kEither : kYes;
}

// Read from the last qualifier back: what reading on from each one gives.
unsigned rule_outcomes(const AccessRule& rule, const AccessUser& user, Keys keys) {
  unsigned after = 0;
  for (std::size_t i = rule.qualifiers.size(); i-- > 0;) {
    const Qualifier& qualifier = rule.qualifiers[i];
    const unsigned here = qualifier_outcomes(qualifier, user, keys);
    const bool last = i + 1 == rule.qualifiers.size();
    unsigned outcomes = 0;
    if (here & kYes) outcomes |= qualifier.separator == '|' || last ? kYes : after;
    if (here & kNo) {
      // A refusal is final before ',' or '&', while '|' hands over to the rest. For "30/1|50" at
      // level 40 with key 1 open, 50 leaves kNo in after and the first qualifier adds kYes, so the
      // rule is kEither.
      const bool ends = qualifier.separator == ',' || qualifier.separator == '&' || last;
      outcomes |= ends ? kNo : after;
    }
    after = outcomes;
  }
  // Qualifiers are judged apart even where they name the same key, so kEither may be too wide
  // while keys are open. Once all named keys are known, each qualifier has one outcome and the
  // result is exact.
  return after;
}

// Whether any rule lets the user in.
unsigned any_outcomes(const std::vector<const AccessRule*>& rules, const AccessUser& user,
                      Keys keys) {
  unsigned any = 0;
  // Stays true for an empty set of rules, which so gives kNo: without a rule nobody is let in.
  bool all_may_refuse = true;
  for (const AccessRule* rule : rules) {
    const unsigned outcomes = rule_outcomes(*rule, user, keys);
    if (outcomes & kYes) any |= kYes;
    all_may_refuse = all_may_refuse && (outcomes & kNo) != 0;
  }
  if (all_may_refuse) any |= kNo;
  return any;
}

class GainSearch {
 public:
  GainSearch(const std::vector<const AccessRule*>& before,
             const std::vector<const AccessRule*>& now)
      : before_(before), now_(now) {
    std::set<std::uint32_t> levels = {0};
    std::size_t longest_name = 0, longest_alias = 0;
    for (const std::vector<const AccessRule*>* rules : {&before, &now}) {
      for (const AccessRule* rule : *rules) {
        for (const Qualifier& qualifier : rule->qualifiers) {
          if (qualifier.kind == Qualifier::Kind::kName) {
            names_.push_back(qualifier.text);
            longest_name = std::max(longest_name, qualifier.text.size());
          } else if (qualifier.kind == Qualifier::Kind::kAlias) {
            aliases_.push_back(qualifier.text);
            longest_alias = std::max(longest_alias, qualifier.text.size());
          } else if (qualifier.kind == Qualifier::Kind::kLevel) {
            named_keys_ |= qualifier.keys_held | qualifier.keys_lacked;
            if (!qualifier.level_skipped) {
              // A comparison with level L changes its answer only at L or L + 1: ">=30" turns at
              // 30, ">30" at 31. Rules naming 30 and 100 give 0, 30, 31, 100 and 101, each the
              // start of a run of levels that fare alike.
              levels.insert(qualifier.level);
              levels.insert(std::uint32_t{qualifier.level} + 1);
            }
          }
        }
      }
    }
    // Comes from a rule naming 65535; the cast to 16 bits in run would turn it into level 0.
    levels.erase(65536);
    levels_.assign(levels.begin(), levels.end());
    // A name longer than every one named is none of them.
    other_name_ = std::string(longest_name + 1, 'x');
    other_alias_ = std::string(longest_alias + 1, 'x');
    names_.push_back(other_name_);
    aliases_.push_back(other_alias_);
  }

  std::optional<Gain> run() {
    for (std::size_t l = 0; l < levels_.size(); ++l) {
      for (const std::string& name : names_) {
        for (const std::string& alias : aliases_) {
          AccessUser user;
          user.level = static_cast<std::uint16_t>(levels_[l]);
          user.name = name;
          user.alias = alias;
          if (find_keys(user, Keys{})) return widest(user, l);
        }
      }
    }
    return std::nullopt;
  }

 private:
  unsigned gain_outcomes(const AccessUser& user, Keys keys) const {
    const unsigned now = any_outcomes(now_, user, keys);
    const unsigned before = any_outcomes(before_, user, keys);
    unsigned gain = 0;
    // Both bits may be set. A gain is certain only without kNo, when now cannot refuse and before
    // cannot let in.
    if ((now & kYes) && (before & kNo)) gain |= kYes;
    if ((now & kNo) || (before & kYes)) gain |= kNo;
    return gain;
  }

  bool gains(const AccessUser& user) const {
    return gain_outcomes(user, Keys{~std::uint32_t{0}, user.keys}) == kYes;
  }

  // Decides the named keys one by one, without a key first, as long as the
  // answer depends on them; user.keys gets the keys of a gain.
  bool find_keys(AccessUser& user, Keys keys) const {
    const unsigned outcomes = gain_outcomes(user, keys);
    if (outcomes == kNo) return false;
    if (outcomes == kYes) {
      // Keys still open cannot change the answer any more, so the user goes without them.
      user.keys = keys.held;
      return true;
    }
    const std::uint32_t open = named_keys_ & ~keys.known;
    // The lowest open bit: 0x101 gives 1, and 0 gives 0.
    const std::uint32_t next = open & (~open + 1);
    if (next == 0) return false;  // every key decided: the outcome is known
    // For "30/1A" at level 30 with no rule before, going without key 1 gives kNo; holding it
    // leaves A open, and only holding A too gives kYes, with keys 0x101.
    if (find_keys(user, Keys{keys.known | next, keys.held})) return true;
    return find_keys(user, Keys{keys.known | next, keys.held | next});
  }

  // The gain as plainly as it holds: no key, name or alias it does not
  // need, and the run of levels around the one found that gain alike.
  Gain widest(AccessUser user, std::size_t level_index) const {
    // Walks the keys first found while user.keys shrinks, so each is tried once against what the
    // earlier rounds left.
    for (std::uint32_t bits = user.keys; bits != 0; bits &= bits - 1) {
      const std::uint32_t key = bits & (~bits + 1);
      AccessUser fewer = user;
      fewer.keys &= ~key;
      if (gains(fewer)) user = fewer;
    }
    Gain gain;
    AccessUser other = user;
    other.name = other_name_;
    if (gains(other)) user = other;
    gain.name_counts = user.name != other_name_;
    other = user;
    other.alias = other_alias_;
    if (gains(other)) user = other;
    gain.alias_counts = user.alias != other_alias_;
    std::size_t low = level_index, high = level_index;
    // Asked only after keys, name and alias are reduced, so the run of levels holds for the user
    // that is reported.
    const auto gains_at = [&](std::size_t l) {
      AccessUser at = user;
      at.level = static_cast<std::uint16_t>(levels_[l]);
      return gains(at);
    };
    while (low > 0 && gains_at(low - 1)) --low;
    while (high + 1 < levels_.size() && gains_at(high + 1)) ++high;
    gain.lowest = static_cast<std::uint16_t>(levels_[low]);
    // levels_ holds only the first level of each run, so the last one found reaches to just below
    // the next. From "100" to "30" the gain is found at 30, spreads to 31 and stops at 100, which
    // makes it 30 to 99.
    gain.highest =
        static_cast<std::uint16_t>(high + 1 < levels_.size() ? levels_[high + 1] - 1 : 65535);
    gain.user = std::move(user);
    return gain;
  }

  // References to the caller's vectors, which must outlive the search; who_gains builds and runs
  // it in one expression.
  const std::vector<const AccessRule*>& before_;
  const std::vector<const AccessRule*>& now_;
  std::vector<std::uint32_t> levels_;  // the first level of each run the rules tell apart
  std::uint32_t named_keys_ = 0;
  std::vector<std::string> names_, aliases_;
  std::string other_name_, other_alias_;
};

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

std::optional<Gain> who_gains(const std::vector<const AccessRule*>& before,
                              const std::vector<const AccessRule*>& now) {
  return GainSearch(before, now).run();
}

// Takes "at least level" as the old rule, so whoever still gains by rule must be below level. An
// unknown class name reads as 65535, and "Nobody" alone then gains no one below 65535. For level 0
// the answer is false.
bool lets_in_anyone_below(const AccessRule& rule, std::uint16_t level) {
  Qualifier at_least;
  at_least.level = level;
  const AccessRule top{{at_least}};
  return who_gains({&top}, {&rule}).has_value();
}

std::string gain_in_words(const Gain& gain, const AccessClasses& classes) {
  std::string text = gain.name_counts ? "the user named " + gain.user.name
                     : gain.alias_counts ? "the user with alias " + gain.user.alias
                                         : "users";
  if (gain.name_counts && gain.alias_counts) text += " with alias " + gain.user.alias;
  const bool all_levels = gain.lowest == 0 && gain.highest == 65535;
  if (!all_levels) {
    text += text == "users" ? " of level " : ", of level ";
    // Tested before the open-ended forms, so that 65535 alone is not called "65535 and above".
    if (gain.lowest == gain.highest) {
      text += std::to_string(gain.lowest);
    } else if (gain.highest == 65535) {
      text += std::to_string(gain.lowest) + " and above";
    } else if (gain.lowest == 0) {
      text += "up to " + std::to_string(gain.highest);
    } else {
      text += std::to_string(gain.lowest) + " to " + std::to_string(gain.highest);
    }
  }
  std::vector<std::string> keys;
  for (int bit = 0; bit < 32; ++bit) {
    if (gain.user.keys & (std::uint32_t{1} << bit)) keys.push_back(std::string(1, key_of_bit(bit)));
  }
  if (!keys.empty()) text += std::string(keys.size() == 1 ? " with key " : " with keys ") + listed(keys);
  if (all_levels) return text;
  std::vector<std::string> within;
  for (const AccessClass& access_class : classes) {
    if (access_class.level >= gain.lowest && access_class.level <= gain.highest) {
      within.push_back(access_class.name);
    }
  }
  // The first and last class name the range only because classes come lowest level first. Where no
  // class level lies within it, nothing is added.
  if (within.size() == 1) text += ": " + within.front();
  if (within.size() > 1) text += ": " + within.front() + " to " + within.back();
  return text;
}

}  // namespace tolvane::maximus
