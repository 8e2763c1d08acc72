#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "adopt/division_plans.h"
#include "config/area_block.h"
#include "config/global_settings.h"
#include "config/group_settings.h"
#include "preview/changes.h"

namespace tolvane::adopt {

// How far the first run of a proposal would be from the file: its changes
// by weight, the heaviest first, then all that is noted.
struct Closeness {
  bool converts = true;  // a proposal that does not is the farthest
  std::array<std::size_t, preview::kChangeWeights> by_weight{};
  std::size_t changed_words = 0;  // the words changes turn: a Style one word off is closer
  std::size_t notes = 0;
  bool other_bytes = true;  // than the file's, though they may compile alike
  std::size_t blocks = 0;   // settings of areas' own: a definition says most
  std::size_t changes() const;
  bool operator<(const Closeness& other) const;
};

// What a proposal gives one division plan.
struct PlanProposal {
  config::GroupSettings settings{};
  std::vector<config::AreaSettings> blocks;  // areas of their own
  std::vector<Note> change_notes;            // what its first run changes there
  int config_first = 0, config_last = 0;     // its definition's lines in the proposal
};

// A proposal as tried: its settings, and what its first run would change.
struct Attempt {
  config::GlobalSettings globals{};
  std::vector<PlanProposal> plans;   // one for each division plan, in order
  std::vector<Note> widening_notes;  // told first
  std::vector<Note> change_notes;    // of no plan
  Closeness closeness;
  std::shared_ptr<const std::string> composed_text;  // of its comparison
};

// What the comments of a proposal list: every note of the plans and of
// what its first run changes.
std::size_t left_over(const Plans& plans, const Attempt& attempt);

}  // namespace tolvane::adopt
