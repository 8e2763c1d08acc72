#include "maximus/access_boxes.h"

#include <algorithm>
#include <tuple>

#include "maximus/ctl_syntax.h"

namespace tolvane::maximus {
namespace {

constexpr std::uint32_t kTopLevel = 65535;

// The levels a comparison with level lets through.
std::vector<LevelRun> levels_passing(Comparison comparison, std::uint16_t level) {
  const auto run = [](std::uint32_t lo, std::uint32_t hi) {
    return LevelRun{static_cast<std::uint16_t>(lo), static_cast<std::uint16_t>(hi)};
  };
  switch (comparison) {
    case Comparison::kAtLeast: return {run(level, kTopLevel)};
    case Comparison::kGreater:
      if (level == kTopLevel) return {};
      return {run(level + 1u, kTopLevel)};
    case Comparison::kLess:
      if (level == 0) return {};
      return {run(0, level - 1u)};
    case Comparison::kAtMost: return {run(0, level)};
    case Comparison::kEqual: return {run(level, level)};
    case Comparison::kNotEqual: {
      std::vector<LevelRun> runs;
      if (level > 0) runs.push_back(run(0, level - 1u));
      if (level < kTopLevel) runs.push_back(run(level + 1u, kTopLevel));
      return runs;
    }
  }
  return {};
}

}  // namespace

std::uint32_t NamedTexts::id_of(const std::string& text) {
  const auto [at, added] =
      ids_.emplace(upper_case(text), static_cast<std::uint32_t>(texts_.size()));
  if (added) {
    texts_.push_back(text);
    longest_ = std::max(longest_, text.size());
  }
  return at->second;
}

std::uint32_t BoxSpace::add_runs(const std::vector<LevelRun>& runs) {
  const auto first = static_cast<std::uint32_t>(runs_.size());
  runs_.insert(runs_.end(), runs.begin(), runs.end());
  return first;
}

bool BoxSpace::box_of(const Qualifier& qualifier, Box& box) {
  box = Box{};
  std::vector<LevelRun> runs = {LevelRun{0, kTopLevel}};
  switch (qualifier.kind) {
    case Qualifier::Kind::kNever: return false;
    case Qualifier::Kind::kName: box.name = names.id_of(qualifier.text); break;
    case Qualifier::Kind::kAlias: box.alias = aliases.id_of(qualifier.text); break;
    case Qualifier::Kind::kLevel:
      if (!qualifier.level_skipped) runs = levels_passing(qualifier.comparison, qualifier.level);
      box.held = qualifier.keys_held;
      box.lacked = qualifier.keys_lacked;
      if (runs.empty() || (box.held & box.lacked) != 0) return false;
      break;
  }
  box.first = add_runs(runs);
  box.count = static_cast<std::uint32_t>(runs.size());
  return true;
}

bool BoxSpace::intersect(const Box& a, const Box& b, Box& both) {
  if (a.name != 0 && b.name != 0 && a.name != b.name) return false;
  if (a.alias != 0 && b.alias != 0 && a.alias != b.alias) return false;
  both.name = a.name != 0 ? a.name : b.name;
  both.alias = a.alias != 0 ? a.alias : b.alias;
  both.held = a.held | b.held;
  both.lacked = a.lacked | b.lacked;
  if ((both.held & both.lacked) != 0) return false;
  std::vector<LevelRun> runs;
  const LevelRun* x = runs_of(a);
  const LevelRun* y = runs_of(b);
  for (std::uint32_t i = 0, j = 0; i < a.count && j < b.count;) {
    const std::uint16_t lo = std::max(x[i].lo, y[j].lo);
    const std::uint16_t hi = std::min(x[i].hi, y[j].hi);
    if (lo <= hi) runs.push_back(LevelRun{lo, hi});
    if (x[i].hi < y[j].hi) {
      ++i;
    } else {
      ++j;
    }
  }
  if (runs.empty()) return false;
  // Most intersections keep one side's levels: those are not copied.
  const bool as_a = runs.size() == a.count && std::equal(runs.begin(), runs.end(), x);
  const bool as_b = !as_a && runs.size() == b.count && std::equal(runs.begin(), runs.end(), y);
  both.first = as_a ? a.first : as_b ? b.first : add_runs(runs);
  both.count = static_cast<std::uint32_t>(runs.size());
  return true;
}

// Read from the last qualifier back: what reading on from each one lets in.
std::vector<Box> BoxSpace::boxes_of(const AccessRule& rule) {
  std::vector<Box> after;
  for (std::size_t i = rule.qualifiers.size(); i-- > 0;) {
    const Qualifier& qualifier = rule.qualifiers[i];
    Box box;
    const bool some = box_of(qualifier, box);
    // The last qualifier, or one behind '|', adds the users it lets in;
    // one behind '&' or ',' keeps those of what follows that it lets in too.
    if (i + 1 == rule.qualifiers.size() || qualifier.separator == '|') {
      if (some) after.push_back(box);
    } else if (!some) {
      after.clear();
    } else {
      std::vector<Box> both;
      both.reserve(after.size());
      for (const Box& next : after) {
        Box joined;
        if (intersect(box, next, joined)) both.push_back(joined);
      }
      after = std::move(both);
    }
  }
  return after;
}

std::vector<Box> BoxSpace::boxes_of(const AccessTerm& term) {
  Box everyone;
  everyone.first = add_runs({LevelRun{0, kTopLevel}});
  everyone.count = 1;
  std::vector<Box> all = {everyone};
  for (const AccessRule* rule : term) {
    const std::vector<Box> of_rule = boxes_of(*rule);
    std::vector<Box> both;
    for (const Box& a : all) {
      for (const Box& b : of_rule) {
        Box joined;
        if (intersect(a, b, joined)) both.push_back(joined);
      }
    }
    all = std::move(both);
    if (all.empty()) break;
  }
  return all;
}

std::vector<Box> BoxSpace::boxes_of(const AccessFormula& formula) {
  std::vector<Box> all;
  for (const AccessTerm& term : formula) {
    std::vector<Box> of_term = boxes_of(term);
    all.insert(all.end(), of_term.begin(), of_term.end());
  }
  dedupe(all);
  return all;
}

void BoxSpace::dedupe(std::vector<Box>& boxes) const {
  const auto key = [](const Box& box) {
    return std::tie(box.name, box.alias, box.held, box.lacked, box.count);
  };
  const auto runs_less = [this](const Box& a, const Box& b) {
    return std::lexicographical_compare(runs_of(a), runs_of(a) + a.count, runs_of(b),
                                        runs_of(b) + b.count);
  };
  std::stable_sort(boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) {
    if (key(a) != key(b)) return key(a) < key(b);
    return runs_less(a, b);
  });
  boxes.erase(std::unique(boxes.begin(), boxes.end(),
                          [&](const Box& a, const Box& b) {
                            return key(a) == key(b) && !runs_less(a, b) && !runs_less(b, a);
                          }),
              boxes.end());
}

bool BoxSpace::contains(const Box& box, const BoxUser& user) const {
  if (box.name != 0 && box.name != user.name) return false;
  if (box.alias != 0 && box.alias != user.alias) return false;
  if ((user.keys & box.held) != box.held || (user.keys & box.lacked) != 0) return false;
  return overlaps(box, user.level, user.level);
}

bool BoxSpace::overlaps(const Box& box, std::uint32_t lo, std::uint32_t hi) const {
  const LevelRun* runs = runs_of(box);
  for (std::uint32_t i = 0; i < box.count; ++i) {
    if (runs[i].lo <= hi && runs[i].hi >= lo) return true;
  }
  return false;
}

bool BoxSpace::spans(const Box& box, std::uint32_t lo, std::uint32_t hi) const {
  const LevelRun* runs = runs_of(box);
  for (std::uint32_t i = 0; i < box.count; ++i) {
    if (runs[i].lo <= lo && runs[i].hi >= hi) return true;
  }
  return false;
}

std::uint32_t BoxSpace::lowest_from(const Box& box, std::uint32_t lo) const {
  const LevelRun* runs = runs_of(box);
  for (std::uint32_t i = 0; i < box.count; ++i) {
    if (runs[i].hi >= lo) return std::max<std::uint32_t>(runs[i].lo, lo);
  }
  return kTopLevel + 1;
}

}  // namespace tolvane::maximus
