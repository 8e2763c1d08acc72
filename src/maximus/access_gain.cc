#include "maximus/access_gain.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tolvane::maximus {
namespace {

constexpr std::uint32_t kLevels = 65536;

// A part of the users: levels lo to hi, keys held and lacked fixed, the
// other keys free.
struct Region {
  std::uint32_t lo = 0;
  std::uint32_t hi = kLevels - 1;
  std::uint32_t held = 0;
  std::uint32_t lacked = 0;
};

std::uint32_t lowest_bit(std::uint32_t bits) { return bits & (~bits + 1); }

// Searches the users of some box of now for one that is in no box of
// before, the lowest level first. Users of one name or alias are searched
// apart: a user whose name no box of now tests gains, if at all, as well
// under a name no box tests at all (a test more that passes can only let
// him into more of before), so each name and alias now tests is a part of
// its own, and every other name is one part.
class BoxSearch {
 public:
  BoxSearch(const BoxSpace& space, const std::vector<Box>& now, const std::vector<Box>& before,
            GainBudget& budget)
      : space_(space), now_(now), before_(before), budget_(budget) {}

  std::optional<BoxUser> run() {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::uint32_t>> before_by;
    for (std::uint32_t b = 0; b < before_.size(); ++b) {
      before_by[{before_[b].name, before_[b].alias}].push_back(b);
    }
    // The parts: the users of no name and alias tested first, then those
    // of one name or alias, then those of both.
    std::map<std::tuple<int, std::uint32_t, std::uint32_t>, std::vector<std::uint32_t>> parts;
    for (std::uint32_t n = 0; n < now_.size(); ++n) {
      const Box& box = now_[n];
      parts[{(box.name != 0) + (box.alias != 0), box.name, box.alias}].push_back(n);
    }
    for (const auto& [part, now_in] : parts) {
      const auto [named, name, alias] = part;
      (void)named;
      std::vector<std::uint32_t> before_in;
      const auto take = [&](std::uint32_t of_name, std::uint32_t of_alias) {
        const auto found = before_by.find({of_name, of_alias});
        if (found != before_by.end()) {
          before_in.insert(before_in.end(), found->second.begin(), found->second.end());
        }
      };
      take(0, 0);
      if (name != 0) take(name, 0);
      if (alias != 0) take(0, alias);
      if (name != 0 && alias != 0) take(name, alias);
      name_ = name;
      alias_ = alias;
      search(Region{}, now_in, before_in, 0);
      if (budget_.exhausted()) return std::nullopt;
    }
    if (!found_) return std::nullopt;
    return best_;
  }

 private:
  bool keys_meet(const Box& box, const Region& region) const {
    return (box.held & region.lacked) == 0 && (box.lacked & region.held) == 0;
  }
  bool covers(const Box& box, const Region& region) const {
    return (box.held & ~region.held) == 0 && (box.lacked & ~region.lacked) == 0 &&
           space_.spans(box, region.lo, region.hi);
  }

  std::vector<std::uint32_t>& scratch(std::vector<std::vector<std::uint32_t>>& lists,
                                      std::size_t depth) {
    if (lists.size() <= depth) lists.resize(depth + 1);
    lists[depth].clear();
    return lists[depth];
  }

  void search(Region region, const std::vector<std::uint32_t>& now_in,
              const std::vector<std::uint32_t>& before_in, std::size_t depth) {
    if (region.lo >= limit_) return;
    region.hi = std::min(region.hi, limit_ - 1);
    if (!budget_.spend(now_in.size() + before_in.size() + 1)) return;
    std::vector<std::uint32_t>& now_here = scratch(now_lists_, depth);
    for (const std::uint32_t n : now_in) {
      if (keys_meet(now_[n], region) && space_.overlaps(now_[n], region.lo, region.hi)) {
        now_here.push_back(n);
      }
    }
    if (now_here.empty()) return;
    std::vector<std::uint32_t>& before_here = scratch(before_lists_, depth);
    for (const std::uint32_t b : before_in) {
      const Box& box = before_[b];
      if (!keys_meet(box, region) || !space_.overlaps(box, region.lo, region.hi)) continue;
      if (covers(box, region)) return;
      before_here.push_back(b);
    }
    if (before_here.empty()) {
      found_in(region, now_here);
      return;
    }
    split(region, now_here, before_here, depth);
  }

  // Every user of now here gains: the lowest.
  void found_in(const Region& region, const std::vector<std::uint32_t>& now_here) {
    for (const std::uint32_t n : now_here) {
      const std::uint32_t level = space_.lowest_from(now_[n], region.lo);
      if (level >= limit_) continue;
      limit_ = level;
      found_ = true;
      best_ = BoxUser{static_cast<std::uint16_t>(level), name_, alias_, region.held | now_[n].held};
    }
  }

  void split(const Region& region, const std::vector<std::uint32_t>& now_here,
             const std::vector<std::uint32_t>& before_here, std::size_t depth) {
    const std::uint32_t fixed = region.held | region.lacked;
    // A box of before that holds all these levels lacks only keys to cover
    // the region: deciding one of them brings it closer.
    std::uint32_t key = 0;
    for (const std::uint32_t b : before_here) {
      const Box& box = before_[b];
      if (space_.spans(box, region.lo, region.hi)) {
        key = lowest_bit((box.held | box.lacked) & ~fixed);
        break;
      }
    }
    if (key == 0) {
      const std::uint32_t at = level_split(region, now_here, before_here);
      if (at != 0) {
        // Copies: the lists of this depth are reused below.
        const std::vector<std::uint32_t> now_copy = now_here, before_copy = before_here;
        search(Region{region.lo, at - 1, region.held, region.lacked}, now_copy, before_copy,
               depth + 1);
        search(Region{at, region.hi, region.held, region.lacked}, now_copy, before_copy,
               depth + 1);
        return;
      }
      std::uint32_t named = 0;
      for (const std::uint32_t n : now_here) named |= now_[n].held | now_[n].lacked;
      for (const std::uint32_t b : before_here) named |= before_[b].held | before_[b].lacked;
      key = lowest_bit(named & ~fixed);
      if (key == 0) return;  // every box covers or misses the region: none can be left
    }
    const std::vector<std::uint32_t> now_copy = now_here, before_copy = before_here;
    // Without the key first: the fewest keys.
    search(Region{region.lo, region.hi, region.held, region.lacked | key}, now_copy, before_copy,
           depth + 1);
    search(Region{region.lo, region.hi, region.held | key, region.lacked}, now_copy, before_copy,
           depth + 1);
  }

  // A level inside the region where some box begins or ends, the middle
  // one of them; 0 where every box holds the region's levels alike.
  std::uint32_t level_split(const Region& region, const std::vector<std::uint32_t>& now_here,
                            const std::vector<std::uint32_t>& before_here) {
    breaks_.clear();
    const auto add = [&](const Box& box) {
      const LevelRun* runs = space_.runs_of(box);
      for (std::uint32_t i = 0; i < box.count; ++i) {
        if (runs[i].lo > region.lo && runs[i].lo <= region.hi) breaks_.push_back(runs[i].lo);
        const std::uint32_t after = runs[i].hi + 1u;
        if (after > region.lo && after <= region.hi) breaks_.push_back(after);
      }
    };
    for (const std::uint32_t n : now_here) add(now_[n]);
    for (const std::uint32_t b : before_here) add(before_[b]);
    if (breaks_.empty()) return 0;
    const auto middle = breaks_.begin() + static_cast<std::ptrdiff_t>(breaks_.size() / 2);
    std::nth_element(breaks_.begin(), middle, breaks_.end());
    return *middle;
  }

  const BoxSpace& space_;
  const std::vector<Box>& now_;
  const std::vector<Box>& before_;
  GainBudget& budget_;
  std::uint32_t name_ = 0, alias_ = 0;  // of the part searched
  std::uint32_t limit_ = kLevels;       // only levels below it are sought
  bool found_ = false;
  BoxUser best_;
  std::vector<std::vector<std::uint32_t>> now_lists_, before_lists_;
  std::vector<std::uint32_t> breaks_;
};

// The levels of the boxes that hold a user of that name, alias and keys,
// whatever his level: sorted runs, joined where they touch.
std::vector<LevelRun> levels_holding(const BoxSpace& space, const std::vector<Box>& boxes,
                                     const BoxUser& user) {
  std::vector<LevelRun> runs;
  for (const Box& box : boxes) {
    BoxUser at = user;
    const LevelRun* of_box = space.runs_of(box);
    at.level = of_box[0].lo;
    if (!space.contains(box, at)) continue;
    runs.insert(runs.end(), of_box, of_box + box.count);
  }
  std::sort(runs.begin(), runs.end());
  std::vector<LevelRun> joined;
  for (const LevelRun& run : runs) {
    if (!joined.empty() && std::uint32_t{run.lo} <= std::uint32_t{joined.back().hi} + 1u) {
      joined.back().hi = std::max(joined.back().hi, run.hi);
    } else {
      joined.push_back(run);
    }
  }
  return joined;
}

// The levels of a that b lacks; both sorted and apart.
std::vector<LevelRun> without(const std::vector<LevelRun>& a, const std::vector<LevelRun>& b) {
  std::vector<LevelRun> left;
  std::size_t j = 0;
  for (const LevelRun& run : a) {
    std::uint32_t lo = run.lo;
    while (j < b.size() && b[j].hi < lo) ++j;
    for (std::size_t k = j; k < b.size() && b[k].lo <= run.hi && lo <= run.hi; ++k) {
      if (b[k].lo > lo) {
        left.push_back(LevelRun{static_cast<std::uint16_t>(lo),
                                static_cast<std::uint16_t>(b[k].lo - 1u)});
      }
      lo = std::max<std::uint32_t>(lo, b[k].hi + 1u);
    }
    if (lo <= run.hi) left.push_back(LevelRun{static_cast<std::uint16_t>(lo), run.hi});
  }
  return left;
}

// The gain found, made as plain as it holds: no key, name or alias it does
// not need, and the run of levels around it that gain alike.
class PlainGain {
 public:
  PlainGain(const BoxSpace& space, const std::vector<Box>& now, const std::vector<Box>& before)
      : space_(space), now_(now), before_(before) {}

  Gain of(BoxUser user) const {
    for (std::uint32_t bits = user.keys; bits != 0; bits &= bits - 1) {
      BoxUser fewer = user;
      fewer.keys &= ~lowest_bit(bits);
      if (gains(fewer)) user = fewer;
    }
    for (std::uint32_t BoxUser::*part : {&BoxUser::name, &BoxUser::alias}) {
      BoxUser other = user;
      other.*part = 0;
      if (gains(other)) user = other;
    }
    Gain gain;
    gain.name_counts = user.name != 0;
    gain.alias_counts = user.alias != 0;
    // The run of levels at which the user gains, around his own.
    const std::vector<LevelRun> gaining = without(levels_holding(space_, now_, user),
                                                  levels_holding(space_, before_, user));
    std::uint32_t lowest = user.level, highest = user.level;
    for (const LevelRun& run : gaining) {
      if (run.lo <= user.level && user.level <= run.hi) {
        lowest = run.lo;
        highest = run.hi;
      }
    }
    gain.lowest = static_cast<std::uint16_t>(lowest);
    gain.highest = static_cast<std::uint16_t>(highest);
    gain.user.level = user.level;
    gain.user.keys = user.keys;
    gain.user.name = user.name != 0 ? space_.names.text_of(user.name) : space_.names.other();
    gain.user.alias =
        user.alias != 0 ? space_.aliases.text_of(user.alias) : space_.aliases.other();
    return gain;
  }

 private:
  bool gains(const BoxUser& user) const {
    const auto holds = [&](const std::vector<Box>& boxes) {
      return std::any_of(boxes.begin(), boxes.end(),
                         [&](const Box& box) { return space_.contains(box, user); });
    };
    return holds(now_) && !holds(before_);
  }

  const BoxSpace& space_;
  const std::vector<Box>& now_;
  const std::vector<Box>& before_;
};

AccessFormula one_term_each(const std::vector<const AccessRule*>& rules) {
  AccessFormula formula;
  formula.reserve(rules.size());
  for (const AccessRule* rule : rules) formula.push_back(AccessTerm{rule});
  return formula;
}

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

GainAnswer decide_gain(const AccessFormula& before, const AccessFormula& now,
                       GainBudget& budget) {
  BoxSpace space;
  // Names are taken in the order the rules name them, the old rules' first.
  const std::vector<Box> before_boxes = space.boxes_of(before);
  const std::vector<Box> now_boxes = space.boxes_of(now);
  GainAnswer answer;
  const std::optional<BoxUser> found =
      BoxSearch(space, now_boxes, before_boxes, budget).run();
  if (budget.exhausted()) {
    answer.decided = false;
    return answer;
  }
  if (found) answer.gain = PlainGain(space, now_boxes, before_boxes).of(*found);
  return answer;
}

std::optional<Gain> who_gains(const std::vector<const AccessRule*>& before,
                              const std::vector<const AccessRule*>& now) {
  GainBudget budget;
  return decide_gain(one_term_each(before), one_term_each(now), budget).gain;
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
