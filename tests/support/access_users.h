#pragma once

#include <string>
#include <vector>

#include "maximus/access_boxes.h"
#include "maximus/access_rule.h"

namespace tolvane::testing {

// Every user some rules can tell apart: each level they name and its
// neighbours (0 and 65535 too), every set of the keys they name, each name
// and alias they name and one they do not. What no search may miss.
std::vector<maximus::AccessUser> users_told_apart(const std::vector<maximus::AccessRule>& rules);

// Whether a formula lets user in, read rule by rule as Maximus does.
bool lets_in(const maximus::AccessFormula& formula, const maximus::AccessUser& user);

}  // namespace tolvane::testing
