/*
 * Gathers the levels, keys, names and aliases that the qualifiers of some rules mention, crosses
 * them into a list of users, and tells whether a formula lets one of them in. The list grows with
 * the product of the four sets, and doubles with each key bit.
 */
#include "support/access_users.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace tolvane::testing {

using maximus::AccessUser;
using maximus::Qualifier;

std::vector<AccessUser> users_told_apart(const std::vector<maximus::AccessRule>& rules) {
  std::set<std::uint32_t> levels = {0, 65535};
  std::set<std::string> names = {"somebody else"}, aliases = {"somebody else"};
  std::uint32_t keys = 0;
  for (const maximus::AccessRule& rule : rules) {
    for (const Qualifier& qualifier : rule.qualifiers) {
      if (qualifier.kind == Qualifier::Kind::kName) names.insert(qualifier.text);
      if (qualifier.kind == Qualifier::Kind::kAlias) aliases.insert(qualifier.text);
      keys |= qualifier.keys_held | qualifier.keys_lacked;
      for (const int step : {-1, 0, 1}) {
        const int level = qualifier.level + step;
        if (level >= 0 && level <= 65535) levels.insert(static_cast<std::uint32_t>(level));
      }
    }
  }
  std::vector<AccessUser> users;
  for (const std::uint32_t level : levels) {
    for (const std::string& name : names) {
      for (const std::string& alias : aliases) {
        // Walks the subsets of keys downwards, the empty one included: keys 5 gives 5, 4, 1, 0.
        // The test for 0 stands after the push, since (0 - 1) & keys would start over at keys.
        for (std::uint32_t set = keys;; set = (set - 1) & keys) {
          users.push_back(AccessUser{static_cast<std::uint16_t>(level), set, name, alias});
          if (set == 0) break;
        }
      }
    }
  }
  return users;
}

bool lets_in(const maximus::AccessFormula& formula, const AccessUser& user) {
  return std::any_of(formula.begin(), formula.end(), [&](const maximus::AccessTerm& term) {
    return std::all_of(term.begin(), term.end(),
                       [&](const maximus::AccessRule* rule) { return maximus::lets_in(*rule, user); });
  });
}

}  // namespace tolvane::testing
