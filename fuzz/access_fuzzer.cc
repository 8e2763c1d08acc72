// Access rules and the gain search on arbitrary text: lines are terms
// (rules apart by a tab, all of which must let a user in), those before a
// line "--" the old file's, the rest the new one's. Every gain found
// really gains, and where the rules name few enough keys, names and
// aliases to list every user they tell apart, a gain is found exactly
// where one of those users gains.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "maximus/access_classes.h"
#include "maximus/access_gain.h"
#include "maximus/access_rule.h"
#include "support/access_users.h"

namespace {

using namespace tolvane;

constexpr std::size_t kMostTerms = 6;
constexpr std::size_t kMostRules = 12;

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Few enough users to list: the search is held to all of them.
bool listable(const std::vector<maximus::AccessRule>& rules) {
  std::uint32_t keys = 0;
  std::size_t names = 0;
  for (const maximus::AccessRule& rule : rules) {
    for (const maximus::Qualifier& qualifier : rule.qualifiers) {
      keys |= qualifier.keys_held | qualifier.keys_lacked;
      names += qualifier.kind != maximus::Qualifier::Kind::kLevel;
    }
  }
  return __builtin_popcount(keys) <= 6 && names <= 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::vector<std::string_view>> terms[2];
  int side = 0;
  for (const std::string_view line : split(text, '\n')) {
    if (line == "--") {
      side = 1;
      continue;
    }
    if (terms[side].size() < kMostTerms) terms[side].push_back(split(line, '\t'));
  }
  const maximus::AccessClasses& classes = maximus::distributed_classes();
  std::vector<maximus::AccessRule> rules;
  for (const auto& of_side : terms) {
    for (const auto& term : of_side) {
      for (const std::string_view rule : term) {
        if (rules.size() < kMostRules) rules.push_back(maximus::read_access_rule(rule, classes));
      }
    }
  }
  maximus::AccessFormula formulas[2];
  std::size_t next = 0;
  for (int s = 0; s < 2; ++s) {
    for (const auto& term : terms[s]) {
      maximus::AccessTerm read;
      for (std::size_t r = 0; r < term.size() && next < rules.size(); ++r) read.push_back(&rules[next++]);
      formulas[s].push_back(std::move(read));
    }
  }
  maximus::GainBudget budget;
  const maximus::GainAnswer answer = maximus::decide_gain(formulas[0], formulas[1], budget);
  if (!answer.decided) return 0;
  if (answer.gain && (!testing::lets_in(formulas[1], answer.gain->user) ||
                      testing::lets_in(formulas[0], answer.gain->user))) {
    std::abort();  // what was found does not gain
  }
  (void)maximus::gain_in_words(answer.gain.value_or(maximus::Gain{}), classes);
  if (!listable(rules)) return 0;
  bool any = false;
  for (const maximus::AccessUser& user : testing::users_told_apart(rules)) {
    if (testing::lets_in(formulas[1], user) && !testing::lets_in(formulas[0], user)) {
      any = true;
      break;
    }
  }
  if (any != answer.gain.has_value()) std::abort();  // a gain missed, or one that is none
  return 0;
}
