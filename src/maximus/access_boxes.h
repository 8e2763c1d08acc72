#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "maximus/access_rule.h"

namespace tolvane::maximus {

// The users some rules let in, as boxes: a box holds every user of one
// name (or any), one alias (or any), a set of levels, and keys that include
// some and exclude others. A rule is read from the right ("a|b&c" is a or
// (b and c)), so the users it lets in are a union of as many boxes as it
// has qualifiers: this is what lets a search decide rules of thousands of
// areas at once, where listing users would multiply what they name.

// The names (or aliases) some rules test, each once, letter case aside as
// Maximus compares them; 0 stands for every name none of them tests.
class NamedTexts {
 public:
  std::uint32_t id_of(const std::string& text);
  const std::string& text_of(std::uint32_t id) const { return texts_[id]; }
  // A text that is none of them: longer than each.
  std::string other() const { return std::string(longest_ + 1, 'x'); }

 private:
  std::unordered_map<std::string, std::uint32_t> ids_;  // by the text in capitals
  std::vector<std::string> texts_ = {""};
  std::size_t longest_ = 0;
};

// Levels from lo to hi, both included.
struct LevelRun {
  std::uint16_t lo = 0;
  std::uint16_t hi = 0;
  bool operator==(const LevelRun& other) const { return lo == other.lo && hi == other.hi; }
  bool operator<(const LevelRun& other) const {
    return lo != other.lo ? lo < other.lo : hi < other.hi;
  }
};

struct Box {
  std::uint32_t name = 0;   // 0: any name
  std::uint32_t alias = 0;  // 0: any alias
  std::uint32_t held = 0;   // keys every user of it holds
  std::uint32_t lacked = 0; // keys none holds
  std::uint32_t first = 0;  // its levels: runs of the pool, in order, apart
  std::uint32_t count = 0;
};

// A user as the boxes see one: a name or alias id (0: one no rule tests).
struct BoxUser {
  std::uint16_t level = 0;
  std::uint32_t name = 0;
  std::uint32_t alias = 0;
  std::uint32_t keys = 0;
};

// Several rules, all of which must let a user in: an Override's rule on top
// of its area's ACS. Empty: everyone.
using AccessTerm = std::vector<const AccessRule*>;
// Users any of whose terms let them in.
using AccessFormula = std::vector<AccessTerm>;

// The boxes of formulas read alike: one pool of level runs, one table of
// names and of aliases.
class BoxSpace {
 public:
  // The boxes of formula, none empty, each once.
  std::vector<Box> boxes_of(const AccessFormula& formula);

  bool contains(const Box& box, const BoxUser& user) const;
  bool overlaps(const Box& box, std::uint32_t lo, std::uint32_t hi) const;
  // Whether box holds every level from lo to hi.
  bool spans(const Box& box, std::uint32_t lo, std::uint32_t hi) const;
  // The lowest level of box from lo on; lo and hi within [0, 65535].
  std::uint32_t lowest_from(const Box& box, std::uint32_t lo) const;
  const LevelRun* runs_of(const Box& box) const { return runs_.data() + box.first; }

  NamedTexts names;
  NamedTexts aliases;

 private:
  std::vector<Box> boxes_of(const AccessRule& rule);
  std::vector<Box> boxes_of(const AccessTerm& term);
  bool box_of(const Qualifier& qualifier, Box& box);
  bool intersect(const Box& a, const Box& b, Box& both);
  std::uint32_t add_runs(const std::vector<LevelRun>& runs);
  void dedupe(std::vector<Box>& boxes) const;

  std::vector<LevelRun> runs_;
};

}  // namespace tolvane::maximus
