#include "adopt/attempt_search.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "adopt/adopt_globals.h"
#include "adopt/adopt_settings.h"
#include "adopt/area_blocks.h"
#include "adopt/kept_files.h"
#include "adopt/proposal_text.h"
#include "adopt/unwritten_lines.h"
#include "config/config_text.h"
#include "core/composition.h"
#include "maximus/access_classes.h"
#include "preview/widening.h"
#include "writer/area_entry.h"

namespace tolvane::adopt {
namespace {

using preview::Change;
using preview::ChangeKind;

const maximus::AccessClasses& classes_of(const AdoptInputs& in) {
  return in.request.classes != nullptr ? *in.request.classes : maximus::distributed_classes();
}

// The plans by the old file's lines they begin at (the division's, each
// area's) and by their definition's first line in the proposal.
struct PlanIndex {
  std::vector<std::pair<int, std::size_t>> by_old_line;
  std::vector<std::pair<int, std::size_t>> by_config_line;
};

PlanIndex index_of(const Plans& plans, const Attempt& attempt) {
  PlanIndex index;
  for (std::size_t p = 0; p < plans.divisions.size(); ++p) {
    const DivisionPlan& plan = plans.divisions[p];
    index.by_old_line.emplace_back(plan.facts.line, p);
    for (const int line : plan.area_lines) index.by_old_line.emplace_back(line, p);
    if (plan.adopted) index.by_config_line.emplace_back(attempt.plans[p].config_first, p);
  }
  std::sort(index.by_old_line.begin(), index.by_old_line.end());
  std::sort(index.by_config_line.begin(), index.by_config_line.end());
  return index;
}

// The plan a change concerns: by its line in the old file, or, for what is
// new, by the proposal's line it comes from.
std::optional<std::size_t> plan_of(const Change& change, const PlanIndex& index,
                                   const Plans& plans, const Attempt& attempt) {
  const int line = change.line > 0 ? change.line : change.source_line;
  const auto& starts = change.line > 0 ? index.by_old_line : index.by_config_line;
  const auto after = std::upper_bound(starts.begin(), starts.end(),
                                      std::make_pair(line, plans.divisions.size()));
  if (after == starts.begin()) return std::nullopt;
  const std::size_t p = (after - 1)->second;
  if (change.line == 0 && line > attempt.plans[p].config_last) return std::nullopt;
  return p;
}

// Each change the first run makes, noted at its plan; what is noted with
// its reason already (an area FastEcho lacks) is not listed again.
void note_changes(const std::vector<Change>& changes, const Plans& plans, Attempt& attempt) {
  const PlanIndex index = index_of(plans, attempt);
  Closeness& closeness = attempt.closeness;
  for (const Change& change : changes) {
    ++closeness.by_weight[static_cast<std::size_t>(change.weight)];
    closeness.changed_words += change.words;
    const bool removed =
        change.kind == ChangeKind::kAreaRemoved || change.kind == ChangeKind::kDivisionRemoved;
    if (removed && plans.outside_unmatched.count(change.line) > 0) continue;
    const std::optional<std::size_t> p = plan_of(change, index, plans, attempt);
    if (!p) {
      attempt.change_notes.push_back({change.line, "the first run: " + change.text});
      continue;
    }
    const DivisionPlan& plan = plans.divisions[*p];
    if (removed && ((!plan.adopted && !plan.kept) || plan.unmatched_areas.count(change.line) > 0)) {
      continue;
    }
    attempt.plans[*p].change_notes.push_back({change.line, "the first run: " + change.text});
  }
}

// Access widened is told first, under a heading of its own, and weighs
// most.
void note_widenings(const AdoptInputs& in, const maximus::CtlFile& composed,
                    const std::vector<preview::AreaPair>& pairs, Attempt& attempt) {
  maximus::GainBudget budget;
  preview::Widenings widenings =
      preview::find_widenings(preview::StoredFile{in.old}, preview::StoredFile{composed}, pairs,
                              classes_of(in), maximus::this_host(), budget);
  if (!widenings.decided) {
    widenings.found.push_back(Change{ChangeKind::kWidening, 0,
                                     "access cannot be decided within the bound of the search", 0,
                                     "", preview::ChangeWeight::kAccess});
  }
  for (const Change& widening : widenings.found) {
    ++attempt.closeness.by_weight[static_cast<std::size_t>(widening.weight)];
    attempt.widening_notes.push_back({widening.line, widening.text});
  }
}

// The lines the attempt's area blocks take: a definition says most.
std::size_t block_lines(const Attempt& attempt) {
  std::size_t lines = 0;
  for (const PlanProposal& plan : attempt.plans) {
    for (const config::AreaSettings& block : plan.blocks) {
      const std::string text = config::area_block_lines(block);
      lines += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) - 2;
    }
  }
  return lines;
}

// Whether the first run would write other bytes, and not in lines outside
// areas alone that store nothing (which no setting writes).
bool differs_within_reach(const AdoptInputs& in, const Attempt& attempt) {
  const bool out_of_reach = attempt.closeness.converts && attempt.closeness.changes() == 0 &&
                            in.old.text && attempt.composed_text &&
                            differ_in_unwritten_lines_alone(*in.old.text, *attempt.composed_text);
  return attempt.closeness.other_bytes && !out_of_reach;
}

// The blocks proposed for the entries of one tag, taken together.
struct AgreedBlock {
  config::AreaSettings block;
  std::size_t proposals = 0;
  bool agree = true;
};
using AgreedBlocks = std::map<std::string, AgreedBlock>;

// An area block is the area's wherever its group's definitions write it,
// and every area's of its tag: the blocks proposed for the entries of a
// tag are taken together, and kept, once, with the first definition that
// writes one, where they agree and serve every entry as well as what was
// proposed for it alone.
void keep_agreed_blocks(const AdoptInputs& in, const Plans& plans, Attempt& attempt,
                        AgreedBlocks& by_tag) {
  // Where a tag's entries are more than one, each is tried.
  std::map<std::string, std::size_t> entries;
  for (const DivisionPlan& plan : plans.divisions) {
    for (const AdoptedArea& area : plan.facts.areas) ++entries[config::area_tag_key(area.area->name)];
  }
  for (std::size_t p = 0; p < plans.divisions.size(); ++p) {
    const DivisionPlan& plan = plans.divisions[p];
    const PlanProposal& proposed = attempt.plans[p];
    for (const AdoptedArea& area : plan.facts.areas) {
      const std::string key = config::area_tag_key(area.area->name);
      const auto found = by_tag.find(key);
      if (found == by_tag.end() || !found->second.agree ||
          (entries[key] == 1 && found->second.proposals == 1)) {
        continue;
      }
      const auto own = std::find_if(proposed.blocks.begin(), proposed.blocks.end(),
                                    [&key](const config::AreaSettings& block) {
                                      return config::area_tag_key(block.tag) == key;
                                    });
      found->second.agree =
          block_serves(area, plan.facts, proposed.settings, attempt.globals, in.image,
                       own == proposed.blocks.end() ? nullptr : &*own, found->second.block);
    }
  }
  for (PlanProposal& plan : attempt.plans) {
    std::vector<config::AreaSettings> kept;
    for (const config::AreaSettings& block : plan.blocks) {
      const auto found = by_tag.find(config::area_tag_key(block.tag));
      if (found == by_tag.end()) continue;  // placed already
      if (found->second.agree) kept.push_back(std::move(found->second.block));
      by_tag.erase(found);
    }
    plan.blocks = std::move(kept);
  }
}

void propose_blocks(const AdoptInputs& in, const Plans& plans, Attempt& attempt) {
  AgreedBlocks by_tag;
  for (std::size_t p = 0; p < plans.divisions.size(); ++p) {
    if (!plans.divisions[p].adopted) continue;
    std::vector<config::AreaSettings>& blocks = attempt.plans[p].blocks;
    blocks.clear();
    propose_area_blocks(plans.divisions[p].facts, attempt.plans[p].settings, attempt.globals,
                        in.image, [&](config::AreaSettings block) {
                          AgreedBlock& agreed = by_tag[config::area_tag_key(block.tag)];
                          if (agreed.proposals++ == 0) {
                            agreed.block = block;
                          } else if (agreed.agree) {
                            agreed.agree = merge_area_block(agreed.block, block);
                          }
                          // A tag whose blocks disagree keeps none of them.
                          if (agreed.agree) blocks.push_back(std::move(block));
                        });
  }
  keep_agreed_blocks(in, plans, attempt, by_tag);
}

// A FastEcho area of an adopted group that no division of the file holds
// is left out where its group's first definition stands; not where an area
// of its tag is held, which its block would leave out too.
void propose_leaves(const AdoptInputs& in, Plans& plans) {
  std::set<std::string> held = held_tags(plans);
  std::unordered_set<const fastecho::FeArea*> held_areas;
  for (const DivisionPlan& plan : plans.divisions) {
    for (const AdoptedArea& area : plan.facts.areas) held_areas.insert(area.area);
  }
  std::set<int> placed;
  for (DivisionPlan& plan : plans.divisions) {
    plan.leaves.clear();
    if (!plan.adopted || !placed.insert(plan.facts.group).second) continue;
    for (std::size_t i = 0; i < fastecho::loaded_area_count(in.image); ++i) {
      const fastecho::FeArea& area = in.image.areas[i];
      if (area.group_index != plan.facts.group || !writer::gets_entry(area) ||
          held_areas.count(&area)) {
        continue;
      }
      const std::string_view tag = nameable_tag(area.name);
      if (tag.empty() || !held.insert(config::area_tag_key(tag)).second) continue;
      config::AreaSettings leave;
      leave.tag = std::string(tag);
      leave.leave = true;
      plan.leaves.push_back(std::move(leave));
    }
  }
}

// The global settings and each definition as the divisions' first areas
// show them; where the bytes differ, and not in lines outside areas alone
// that store nothing, areas of their own too and the leaves of FastEcho
// areas the file does not hold.
Attempt first_attempt(const AdoptInputs& in, Plans& plans) {
  Attempt attempt;
  attempt.plans.resize(plans.divisions.size());
  attempt.globals = propose_globals(plans.adopted_facts(), in.image, plans.global_notes);
  for (std::size_t p = 0; p < plans.divisions.size(); ++p) {
    DivisionPlan& plan = plans.divisions[p];
    if (!plan.adopted) continue;
    attempt.plans[p].settings =
        propose_definition(plan.facts, attempt.globals, in.image, false, plan.notes);
  }
  score(in, plans, attempt);
  if (!differs_within_reach(in, attempt)) return attempt;
  propose_blocks(in, plans, attempt);
  propose_leaves(in, plans);
  score(in, plans, attempt);
  return attempt;
}

// Each definition proposed from all its areas under globals, with the
// areas of their own it leaves.
Attempt from_all_areas(const AdoptInputs& in, const Plans& plans,
                       const config::GlobalSettings& globals) {
  Attempt attempt;
  attempt.plans.resize(plans.divisions.size());
  attempt.globals = globals;
  for (std::size_t p = 0; p < plans.divisions.size(); ++p) {
    if (!plans.divisions[p].adopted) continue;
    std::vector<Note> unused;
    attempt.plans[p].settings =
        propose_definition(plans.divisions[p].facts, globals, in.image, true, unused);
  }
  propose_blocks(in, plans, attempt);
  score(in, plans, attempt);
  return attempt;
}

// Whether FastEcho gives an origin line of its own to an adopted area.
bool any_fastecho_origin(const AdoptInputs& in, const Plans& plans) {
  for (const DivisionPlan& plan : plans.divisions) {
    if (!plan.adopted) continue;
    for (const AdoptedArea& area : plan.facts.areas) {
      if (fastecho::fastecho_origin_of_area(in.image, *area.area) != nullptr) return true;
    }
  }
  return false;
}

// From all areas, then with FEORIGIN said otherwise and each other origin
// text the areas show as ORIGIN: the closest of these and best.
Attempt closer_attempt(const AdoptInputs& in, Plans& plans, Attempt best) {
  const config::GlobalSettings inferred = best.globals;
  const auto try_closer = [&](const config::GlobalSettings& globals) {
    Attempt attempt = from_all_areas(in, plans, globals);
    const bool other_bytes = attempt.closeness.other_bytes;
    if (attempt.closeness < best.closeness) best = std::move(attempt);
    return other_bytes;
  };
  if (!try_closer(inferred) || best.closeness.changes() == 0) return best;
  std::vector<std::string> origins = other_origins(plans.adopted_facts(), inferred);
  origins.insert(origins.begin(), inferred.origin);
  const bool feorigin_matters = any_fastecho_origin(in, plans);
  for (const std::string& origin : origins) {
    for (const bool feorigin : {inferred.feorigin, !inferred.feorigin}) {
      if (feorigin != inferred.feorigin && !feorigin_matters) continue;
      if (origin == inferred.origin && feorigin == inferred.feorigin) continue;
      config::GlobalSettings globals = inferred;
      config::copy_text(globals.origin, origin);
      globals.feorigin = feorigin;
      if (!try_closer(globals) || best.closeness.changes() == 0) return best;
    }
  }
  return best;
}

}  // namespace

std::size_t Closeness::changes() const {
  std::size_t all = 0;
  for (const std::size_t count : by_weight) all += count;
  return all;
}

bool Closeness::operator<(const Closeness& other) const {
  if (converts != other.converts) return converts;
  for (std::size_t w = preview::kChangeWeights; w-- > 0;) {
    if (by_weight[w] != other.by_weight[w]) return by_weight[w] < other.by_weight[w];
  }
  if (changed_words != other.changed_words) return changed_words < other.changed_words;
  if (notes != other.notes) return notes < other.notes;
  if (other_bytes != other.other_bytes) return !other_bytes;
  return blocks < other.blocks;
}

std::size_t left_over(const Plans& plans, const Attempt& attempt) {
  std::size_t notes = plans.global_notes.size() + attempt.change_notes.size() +
                      plans.outside_notes.size() + attempt.widening_notes.size();
  for (std::size_t p = 0; p < plans.divisions.size(); ++p) {
    notes += plans.divisions[p].notes.size() + attempt.plans[p].change_notes.size();
  }
  return notes;
}

void score(const AdoptInputs& in, const Plans& plans, Attempt& attempt) {
  attempt.widening_notes.clear();
  attempt.change_notes.clear();
  for (PlanProposal& plan : attempt.plans) plan.change_notes.clear();
  Closeness& closeness = attempt.closeness;
  closeness = Closeness{};
  closeness.blocks = block_lines(attempt);
  const std::string proposal = proposal_text(in, plans, attempt, false);
  core::Composition composition;
  platform::NullSink quiet;
  platform::Console console{quiet, quiet};
  if (core::compose_text("tolvane.cfg", proposal,
                         std::make_unique<fastecho::FastEchoImage>(in.image),
                         in.request.fastecho_path, console, composition,
                         in.old.text ? in.old.text->size() : 0) != 0) {
    attempt.change_notes.push_back({0, "the proposal does not convert: please report this"});
    closeness.converts = false;
    attempt.composed_text = nullptr;
    return;
  }
  // What Maximus reads of the kept files, read where they are included.
  expand_kept_files(plans, composition.msgarea_ctl);
  // The same bytes: nothing to compare, as for every file tolvane wrote.
  closeness.other_bytes = !(in.old.text && composition.msgarea_ctl == *in.old.text);
  if (!closeness.other_bytes) {
    attempt.composed_text = in.old.text;
    return;
  }
  const maximus::CtlFile composed = maximus::read_ctl_outline(std::move(composition.msgarea_ctl));
  attempt.composed_text = composed.text;
  // On a host of LF line ends the CR of each line is the value's.
  if (auto line_ends = preview::line_end_change(in.old, composed, platform::host_path_rules())) {
    attempt.change_notes.push_back({line_ends->line, "the first run: " + line_ends->text});
    ++closeness.by_weight[static_cast<std::size_t>(line_ends->weight)];
  }
  std::vector<preview::AreaPair> pairs;
  const std::vector<Change> changes = preview::find_changes(
      composition, composed, in.old, maximus::this_host(), &pairs, &classes_of(in));
  note_widenings(in, composed, pairs, attempt);
  note_changes(changes, plans, attempt);
  closeness.notes = left_over(plans, attempt);
}

Attempt closest_attempt(const AdoptInputs& in, Plans& plans) {
  Attempt best = first_attempt(in, plans);
  if (differs_within_reach(in, best) || best.closeness.blocks > 0) {
    best = closer_attempt(in, plans, std::move(best));
  }
  // Blocks of comment lines alone buy nothing where the bytes differ anyway.
  if (best.closeness.other_bytes) {
    for (PlanProposal& plan : best.plans) {
      plan.blocks.erase(std::remove_if(plan.blocks.begin(), plan.blocks.end(),
                                       [](const config::AreaSettings& block) {
                                         return !stores_something(block);
                                       }),
                        plan.blocks.end());
    }
  }
  return best;
}

}  // namespace tolvane::adopt
