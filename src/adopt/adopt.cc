#include "adopt/adopt.h"
#include "config/config_line.h"

#include "writer/banner.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "adopt/adopt_settings.h"
#include "adopt/adopt_globals.h"
#include "adopt/area_blocks.h"
#include "config/config_line.h"
#include "writer/banner.h"
#include "adopt/tagged_areas.h"
#include "adopt/unwritten_lines.h"
#include "config/config_text.h"
#include "listing/area_listing.h"
#include "maximus/access_classes.h"
#include "preview/changes.h"
#include "preview/widening.h"
#include "writer/division.h"
#include "core/composition.h"
#include "config/group_settings.h"
#include "platform/console.h"
#include "platform/input_file.h"
#include "platform/line_reader.h"
#include "platform/text_sink.h"
#include "writer/area_entry.h"
#include "platform/line_number.h"

namespace tolvane::adopt {
namespace {

using core::base_name;
using core::Composition;
using core::compose_text;
using writer::gets_entry;
using fastecho::FeArea;
using listing::starter_definition;
using preview::Change;
using preview::ChangeKind;
using preview::find_changes;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// How far the first run would be from the file: its changes by weight,
// the heaviest first, then all that is noted.
struct Closeness {
  bool converts = true;  // a proposal that does not is the farthest
  std::array<std::size_t, preview::kChangeWeights> by_weight{};
  std::size_t changed_words = 0;  // the words changes turn: a Style one word off is closer
  std::size_t notes = 0;
  bool other_bytes = true;  // than the file's, though they may compile alike
  std::size_t blocks = 0;   // settings of areas' own: a definition says most
  std::size_t changes() const {
    std::size_t all = 0;
    for (const std::size_t count : by_weight) all += count;
    return all;
  }
  bool operator<(const Closeness& other) const {
    if (converts != other.converts) return converts;
    for (int w = preview::kChangeWeights - 1; w >= 0; --w) {
      if (by_weight[w] != other.by_weight[w]) return by_weight[w] < other.by_weight[w];
    }
    if (changed_words != other.changed_words) return changed_words < other.changed_words;
    if (notes != other.notes) return notes < other.notes;
    if (other_bytes != other.other_bytes) return !other_bytes;
    return blocks < other.blocks;
  }
};

// The name of the file a path names.
std::string file_name_of(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// A proposal and how far its first run is from the file.
struct Proposal {
  AdoptResult result;
  Closeness closeness;
};

// One division of the existing file and what becomes of it.
struct DivisionPlan {
  std::size_t division = 0;  // in the old file's divisions
  DivisionFacts facts;
  bool adopted = false;
  std::vector<config::AreaSettings> leaves;  // FastEcho areas the file does not hold
  bool kept = false;        // lines no setting writes, kept as they stand (--keep)
  std::size_t kept_begin = 0, kept_end = 0;  // its lines in the old file
  std::size_t kept_file = 0;
  bool opens_kept_file = false;  // the first of the blocks in that file
  std::vector<Note> notes;  // what planning and the first definition could not say
  std::set<int> unmatched_areas;  // lines of areas FastEcho does not have
  std::vector<int> area_lines;    // of all its areas in the old file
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

class Adopter {
 public:
  Adopter(const maximus::CtlFile& old, std::unique_ptr<fastecho::FastEchoImage> image,
          const AdoptRequest& request, Repeats repeats)
      : old_(old), image_(std::move(image)), request_(request), repeats_(repeats),
        tagged_(*image_) {}

  // The proposal, and how far its first run is from the file.
  Proposal run() {
    note_what_the_run_cannot_name();
    plan_divisions();
    std::vector<DivisionFacts*> adopted;
    for (DivisionPlan& plan : plans_) {
      if (plan.adopted) adopted.push_back(&plan.facts);
    }
    Attempt best = first_attempt(adopted);
    if (differs_within_reach(best) || best.closeness.blocks > 0) {
      best = closest_attempt(std::move(best), adopted);
    }
    // Blocks of comment lines alone buy nothing where the bytes differ
    // anyway.
    if (best.closeness.other_bytes) {
      for (PlanProposal& plan : best.plans) {
        plan.blocks.erase(std::remove_if(plan.blocks.begin(), plan.blocks.end(),
                                         [](const config::AreaSettings& block) {
                                           return !stores_something(block);
                                         }),
                          plan.blocks.end());
      }
    }
    AdoptResult result;
    result.config = render(best, true);
    if (left_over(best) == 0 && !reads_back_as_proposed(best, result.config)) {
      best.change_notes.push_back({0, "the proposal as printed reads back otherwise: please "
                                      "report this"});
      result.config = render(best, true);
    }
    for (const DivisionPlan& plan : plans_) {
      if (!plan.adopted) continue;
      ++result.divisions;
      result.areas += plan.facts.areas.size();
    }
    result.left_over = left_over(best);
    result.kept = kept_files_;
    return {result, best.closeness};
  }

 private:
  // Whether some definition writes Origin lines whose text only ORIGIN
  // (or FEORIGIN) gives.
  bool leaves_origin_to_globals(const Attempt& attempt) const {
    for (std::size_t p = 0; p < plans_.size(); ++p) {
      if (!plans_[p].adopted || plans_[p].facts.areas.empty()) continue;
      const config::GroupSettings& settings = attempt.plans[p].settings;
      if (!settings.noorigin && settings.origin[0] == '\0') return true;
      for (const config::AreaSettings& block : attempt.plans[p].blocks) {
        if (block.noorigin == 0 && !block.has_origin) return true;
      }
    }
    return false;
  }

  // The first proposal: the global settings and each definition as the
  // divisions' first areas show them; where the bytes differ, and not in
  // lines outside areas alone that store nothing, areas of their own too
  // and the leaves of FastEcho areas the file does not hold.
  Attempt first_attempt(const std::vector<DivisionFacts*>& adopted) {
    Attempt attempt;
    attempt.plans.resize(plans_.size());
    attempt.globals = propose_globals(adopted, *image_, global_notes_);
    for (std::size_t p = 0; p < plans_.size(); ++p) {
      if (!plans_[p].adopted) continue;
      attempt.plans[p].settings =
          propose_definition(plans_[p].facts, attempt.globals, *image_, false, plans_[p].notes);
    }
    score(attempt);
    if (!differs_within_reach(attempt)) return attempt;
    propose_blocks(attempt);
    propose_leaves();
    score(attempt);
    return attempt;
  }

  // A file its divisions' first areas do not explain, or not to the byte,
  // is proposed again from all areas, then with FEORIGIN said otherwise
  // and each other origin text its areas show as ORIGIN; where areas need
  // blocks of their own, a definition of all areas may need fewer. The
  // closest attempt is kept.
  Attempt closest_attempt(Attempt best, const std::vector<DivisionFacts*>& adopted) {
    const config::GlobalSettings inferred = best.globals;
    const auto try_closer = [this, &best](const config::GlobalSettings& globals) {
      Attempt attempt = from_all_areas(globals);
      const bool other_bytes = attempt.closeness.other_bytes;
      if (attempt.closeness < best.closeness) best = std::move(attempt);
      return other_bytes;
    };
    if (!try_closer(inferred) || best.closeness.changes() == 0) return best;
    // Where some change is left, the global settings said otherwise:
    // FEORIGIN either way, with each origin text the areas show.
    std::vector<std::string> origins = other_origins(adopted, inferred);
    origins.insert(origins.begin(), inferred.origin);
    const bool feorigin_matters = any_fastecho_origin(adopted);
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

  // Each definition proposed from all its areas under globals, with the
  // areas of their own it leaves.
  Attempt from_all_areas(const config::GlobalSettings& globals) {
    Attempt attempt;
    attempt.plans.resize(plans_.size());
    attempt.globals = globals;
    for (std::size_t p = 0; p < plans_.size(); ++p) {
      if (!plans_[p].adopted) continue;
      std::vector<Note> unused;
      attempt.plans[p].settings =
          propose_definition(plans_[p].facts, globals, *image_, true, unused);
    }
    propose_blocks(attempt);
    score(attempt);
    return attempt;
  }

  // The blocks proposed for the entries of one tag, taken together.
  struct AgreedBlock {
    config::AreaSettings block;
    std::size_t proposals = 0;
    bool agree = true;
  };
  using AgreedBlocks = std::map<std::string, AgreedBlock>;

  void propose_blocks(Attempt& attempt) const {
    AgreedBlocks by_tag;
    for (std::size_t p = 0; p < plans_.size(); ++p) {
      if (!plans_[p].adopted) continue;
      std::vector<config::AreaSettings>& blocks = attempt.plans[p].blocks;
      blocks.clear();
      propose_area_blocks(plans_[p].facts, attempt.plans[p].settings, attempt.globals, *image_,
                          [&](config::AreaSettings block) {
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
    keep_agreed_blocks(attempt, by_tag);
  }

  // Whether the first run would write other bytes, and not in lines
  // outside areas alone that store nothing (which no setting writes).
  bool differs_within_reach(const Attempt& attempt) const {
    const bool out_of_reach = attempt.closeness.converts && attempt.closeness.changes() == 0 &&
                              old_.text && attempt.composed_text &&
                              differ_in_unwritten_lines_alone(*old_.text, *attempt.composed_text);
    return attempt.closeness.other_bytes && !out_of_reach;
  }

  std::size_t left_over(const Attempt& attempt) const {
    std::size_t notes = global_notes_.size() + attempt.change_notes.size() +
                        outside_notes_.size() + attempt.widening_notes.size();
    for (std::size_t p = 0; p < plans_.size(); ++p) {
      notes += plans_[p].notes.size() + attempt.plans[p].change_notes.size();
    }
    return notes;
  }

  // The printed text read as tolvane reads tolvane.cfg: the one compared
  // but for comment and blank lines, which both passes pass over, its global lines
  // read without a warning, naming the files given.
  bool reads_back_as_proposed(Attempt& attempt, const std::string& printed) {
    const std::optional<std::string> kept = config::without_comment_lines(printed);
    if (!kept || kept != config::without_comment_lines(render(attempt, false))) return false;
    auto file = platform::memory_input_file(printed);
    platform::LineReader reader(*file);
    config::GlobalSettings globals{};
    config::FirstPassRecord record;
    platform::NullSink quiet;
    platform::Console console{quiet, quiet};
    if (config::read_global_settings(reader, globals, console, &record) != config::kGlobalsRead ||
        !record.skipped.empty()) {
      return false;
    }
    const auto same_file = [](const std::string& a, const std::string& b) {
      return platform::host_path_rules() == platform::PathRules::kPosix
                 ? a == b
                 : maximus::upper_case(a) == maximus::upper_case(b);
    };
    return same_file(platform::join_path(globals.fepath, "fastecho.cfg"),
                     platform::join_path(platform::directory_of_file(request_.fastecho_path),
                                         file_name_of(request_.fastecho_path))) &&
           same_file(platform::join_path(globals.maxpath, "msgarea.ctl"),
                     platform::join_path(platform::directory_of_file(request_.ctl_path),
                                         file_name_of(request_.ctl_path)));
  }

  // Whether FastEcho gives an origin line of its own to an adopted area.
  bool any_fastecho_origin(const std::vector<DivisionFacts*>& adopted) const {
    for (const DivisionFacts* facts : adopted) {
      for (const AdoptedArea& area : facts->areas) {
        if (fastecho::fastecho_origin_of_area(*image_, *area.area) != nullptr) return true;
      }
    }
    return false;
  }

  // What tolvane.cfg's FEPATH and MAXPATH cannot say: a directory tolvane
  // would read otherwise, and a file named other than msgarea.ctl.
  void note_what_the_run_cannot_name() {
    const struct {
      const char* keyword;
      std::string directory;
    } directories[] = {{"FEPATH", platform::directory_of_file(request_.fastecho_path)},
                       {"MAXPATH", platform::directory_of_file(request_.ctl_path)}};
    for (const auto& directory : directories) {
      if (config::directory_reads_back(directory.keyword, directory.directory)) continue;
      global_notes_.push_back({0, std::string(directory.keyword) + " '" + directory.directory +
                                      "' cannot be written in tolvane.cfg: the first run reads "
                                      "another directory"});
    }
    const std::string name = file_name_of(request_.ctl_path);
    if (name != "msgarea.ctl") {
      global_notes_.push_back({0, "tolvane writes msgarea.ctl: the first run writes it beside " +
                                      quoted(name) + ", which stays as it is"});
    }
    const std::string fastecho_name = file_name_of(request_.fastecho_path);
    if (fastecho_name != "fastecho.cfg") {
      global_notes_.push_back({0, "tolvane reads fastecho.cfg: the first run reads it beside " +
                                      quoted(fastecho_name) + ", not that file"});
    }
  }

  // The FastEcho area an entry's Tag names, or nullptr after a note; of
  // several areas of that tag, the one in group (-1: any) is taken first.
  const FeArea* fastecho_area_of(const maximus::CtlArea& area, const EntryLines& lines,
                                 std::vector<Note>& notes, std::size_t& index, int group) {
    return fastecho_area_in(tagged_.find(lines), area, lines, notes, index, group);
  }

  // The same for the areas found of the entry's tag.
  const FeArea* fastecho_area_in(const TaggedAreas::Found& found, const maximus::CtlArea& area,
                                 const EntryLines& lines, std::vector<Note>& notes,
                                 std::size_t& index, int group) {
    const auto label = [&area] { return "area " + quoted(area.name); };
    if (!lines.given[EntryLines::kTag] && !found.any()) {
      notes.push_back({area.line, label() + " has no Tag, and no FastEcho area's path ends in "
                                            "the directory its Path names: the first run "
                                            "leaves it out"});
      return nullptr;
    }
    if (!found.any()) {
      notes.push_back({area.line, label() + ": FastEcho has no area tagged " + quoted(found.tag) +
                                      ": the first run leaves it out"});
      return nullptr;
    }
    index = tagged_.closest(found, lines, group);
    tagged_.take(index);
    const FeArea& fastecho = image_->areas[index];
    if (!gets_entry(fastecho) || fastecho.group_index >= config::kGroupCount) {
      const std::string tag = found.tag.empty() ? std::string(fastecho.name) : std::string(found.tag);
      notes.push_back({area.line, label() + ": FastEcho keeps " + quoted(tag) + " on a " +
                                      base_name(fastecho) +
                                      " base, which Maximus 3 cannot use: the first run "
                                      "leaves it out"});
      return nullptr;
    }
    return &fastecho;
  }

  // The areas outside every division, in runs that no division parts and
  // whose areas FastEcho keeps in one group: each a definition of its own
  // with "division no".
  void plan_outside_areas(bool (&taken)[config::kGroupCount]) {
    std::vector<int> division_lines;
    for (std::size_t d = 1; d < old_.divisions.size(); ++d) {
      division_lines.push_back(old_.divisions[d].line);
    }
    const auto divisions_before = [&division_lines](int line) {
      return std::upper_bound(division_lines.begin(), division_lines.end(), line) -
             division_lines.begin();
    };
    const std::vector<maximus::CtlArea>& areas = old_.divisions[0].areas;
    std::vector<EntryLines> all_lines;
    all_lines.reserve(areas.size());
    for (const maximus::CtlArea& area : areas) {
      all_lines.push_back(entry_lines_of(area.whole, area.line, repeats_));
    }
    // Where a run begins with a tag FastEcho has twice, the group of the
    // next area that tells its own, with no division between.
    std::vector<int> told(areas.size() + 1, -1);
    for (std::size_t a = areas.size(); a-- > 0;) {
      const int own = tagged_.group_told(all_lines[a]);
      const bool next_parted =
          a + 1 < areas.size() &&
          divisions_before(areas[a].line) != divisions_before(areas[a + 1].line);
      told[a] = own >= 0 ? own : (next_parted ? -1 : told[a + 1]);
    }
    // A group's areas that stand apart (A, B, A) join its definition,
    // which writes them together where its first area stands; only an area
    // that definition holds already begins another.
    std::map<int, std::size_t> plan_of_group;                // its latest
    std::map<std::size_t, std::set<std::size_t>> held;       // FastEcho's areas by plan
    std::size_t run_at = SIZE_MAX;  // the plan of the run
    const auto run = [this, &run_at] { return run_at == SIZE_MAX ? nullptr : &plans_[run_at]; };
    int run_end = 0;
    for (std::size_t a = 0; a < areas.size(); ++a) {
      const maximus::CtlArea& area = areas[a];
      EntryLines lines = std::move(all_lines[a]);
      std::size_t index = 0;
      std::vector<Note> notes;
      const FeArea* fastecho = fastecho_area_of(area, lines, notes, index,
                                                run() == nullptr ? told[a] : run()->facts.group);
      const bool parted = divisions_before(run_end) != divisions_before(area.line);
      if (fastecho == nullptr && keeps_outside(area)) continue;
      if (fastecho == nullptr) {
        outside_notes_.insert(outside_notes_.end(), notes.begin(), notes.end());
        outside_unmatched_.insert(area.line);
        continue;
      }
      const int group = fastecho->group_index;
      if (run() == nullptr || parted || run()->facts.group != group || held[run_at].count(index)) {
        const auto known = plan_of_group.find(group);
        if (known != plan_of_group.end() && held[known->second].count(index) == 0) {
          run_at = known->second;
        } else {
          DivisionPlan plan;
          plan.facts.outside = true;
          plan.facts.repeats = repeats_;
          plan.facts.line = area.line;
          plan.facts.display = ".";
          plan.facts.group = group;
          plan.adopted = true;
          taken[group] = true;
          plans_.push_back(std::move(plan));
          run_at = plans_.size() - 1;
          plan_of_group[group] = run_at;
        }
      }
      held[run_at].insert(index);
      run_end = area.line;
      run()->area_lines.push_back(area.line);
      run()->facts.areas.push_back(AdoptedArea{fastecho, tagged_.number_of(index), std::move(lines)});
    }
  }

  void plan_divisions() {
    bool taken[config::kGroupCount] = {};
    plan_outside_areas(taken);
    for (std::size_t d = 1; d < old_.divisions.size(); ++d)
      plans_.push_back(plan_division(d, taken));
    // Definitions in the file's order.
    std::stable_sort(
        plans_.begin(), plans_.end(),
        [](const DivisionPlan& a, const DivisionPlan& b) { return a.facts.line < b.facts.line; });
    for (int group = 0; group < config::kGroupCount; ++group) group_taken_[group] = taken[group];
    note_split_groups();
    assign_kept_files();
  }

  // An area of a division with the FastEcho area it is found to be.
  struct FoundArea {
    const maximus::CtlArea* area;
    EntryLines lines;
    const FeArea* fastecho;
    std::size_t index;
    TaggedAreas::Found tagged;
  };

  // One division of the file: its group, its areas as FastEcho's, and
  // whether a definition adopts it, it is kept as it stands or left over.
  DivisionPlan plan_division(std::size_t d, bool (&taken)[config::kGroupCount]) {
    const maximus::CtlDivision& division = old_.divisions[d];
    DivisionPlan plan;
    plan.division = d;
    DivisionFacts& facts = plan.facts;
    facts.repeats = repeats_;
    facts.line = division.line;
    read_division_line(division, facts);
    if (division.outer != 0) {
      plan.notes.push_back({division.line, "division " + quoted(maximus::shown_name(old_, d)) +
                                               " stands inside another: tolvane writes "
                                               "divisions one after the other"});
    }
    std::vector<FoundArea> found = areas_by_tag(division, plan);
    facts.group = group_of_most(found);
    match_fastecho_areas(found, plan);
    adopt_areas_of_the_group(found, plan);
    if (facts.group < 0 && division.areas.empty())
      facts.group = empty_group_named(facts.name, taken);
    if (facts.group < 0 && keeps(d, plan)) {
      // Kept as it stands, in a file of its own that an INCLUDE names.
      plan.notes.clear();
      plan.unmatched_areas.clear();
    } else if (facts.group < 0) {
      plan.notes.push_back(
          {division.line,
           "division " + quoted(maximus::shown_name(old_, d)) +
               " holds no area FastEcho has: keep it in a file of its own (--keep <file> "
               "writes one) and INCLUDE that file in tolvane.cfg where it stands"});
    } else {
      taken[facts.group] = true;
      plan.adopted = true;
    }
    return plan;
  }

  // The division's areas, each with its lines and the FastEcho areas of
  // its tag.
  std::vector<FoundArea> areas_by_tag(const maximus::CtlDivision& division, DivisionPlan& plan) {
    std::vector<FoundArea> found;
    found.reserve(division.areas.size());
    for (const maximus::CtlArea& area : division.areas) {
      plan.area_lines.push_back(area.line);
      EntryLines lines = entry_lines_of(area.whole, area.line, repeats_);
      const TaggedAreas::Found tagged = tagged_.find(lines);
      found.push_back(FoundArea{&area, std::move(lines), nullptr, 0, tagged});
    }
    tagged_.next_division();
    return found;
  }

  // The division is the group's that most of its areas are in, the first
  // such on a tie: from the areas' tags alone; -1 for none.
  int group_of_most(const std::vector<FoundArea>& found) const {
    int in_group[config::kGroupCount] = {};
    int most = -1;
    for (const FoundArea& one : found) {
      if (!one.tagged.any()) continue;
      const FeArea& fastecho = image_->areas[tagged_.closest(one.tagged, one.lines, -1)];
      if (!gets_entry(fastecho) || fastecho.group_index >= config::kGroupCount) continue;
      const int group = fastecho.group_index;
      ++in_group[group];
      if (most < 0 || in_group[group] > in_group[most]) most = group;
    }
    return most;
  }

  // Each area's FastEcho area, of the division's group where FastEcho has
  // its tag twice; the areas FastEcho does not have are dropped.
  void match_fastecho_areas(std::vector<FoundArea>& found, DivisionPlan& plan) {
    for (FoundArea& one : found) {
      one.fastecho = fastecho_area_in(one.tagged, *one.area, one.lines, plan.notes, one.index,
                                      plan.facts.group);
      if (one.fastecho == nullptr) plan.unmatched_areas.insert(one.area->line);
    }
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const FoundArea& one) { return one.fastecho == nullptr; }),
                found.end());
  }

  // The areas of the division's group are its definition's; one of
  // another group is told of.
  void adopt_areas_of_the_group(std::vector<FoundArea>& found, DivisionPlan& plan) {
    DivisionFacts& facts = plan.facts;
    facts.areas.reserve(found.size());
    for (FoundArea& one : found) {
      const maximus::CtlArea& area = *one.area;
      if (one.fastecho->group_index != facts.group) {
        plan.notes.push_back(
            {area.line, "area " + quoted(area.name) + " is in FastEcho group " +
                            std::string(1, config::group_tag_of_index(one.fastecho->group_index)) +
                            ", the division's areas in group " +
                            std::string(1, config::group_tag_of_index(facts.group)) +
                            ": a division holds the areas of one group"});
        plan.unmatched_areas.insert(area.line);
        continue;
      }
      facts.areas.push_back(
          AdoptedArea{one.fastecho, tagged_.number_of(one.index), std::move(one.lines)});
    }
  }

  std::string heading_of(const DivisionPlan& plan) const {
    if (plan.kept) {
      return (plan.facts.outside ? "area " + quoted(plan.facts.name) : label_of(plan)) +
             ", kept as it stands";
    }
    return plan.facts.outside ? "areas outside every division" : label_of(plan);
  }

  std::string label_of(const DivisionPlan& plan) const {
    if (plan.facts.outside) {
      return "the areas outside every division from line " + std::to_string(plan.facts.line);
    }
    return "division " + quoted(maximus::shown_name(old_, plan.division));
  }

  // Each definition of a group writes all its areas: divisions that share
  // out a group's areas cannot be had.
  void note_split_groups() {
    std::map<int, std::vector<DivisionPlan*>> by_group;
    for (DivisionPlan& plan : plans_) {
      if (plan.adopted) by_group[plan.facts.group].push_back(&plan);
    }
    // What no division holds is left out (propose_leaves), where a block
    // can name it.
    std::set<std::string> held;
    for (const auto& [group, plans] : by_group) {
      if (plans.size() < 2) continue;
      if (held.empty()) held = held_tags();
      std::size_t usable = 0;
      for (std::size_t i = 0; i < fastecho::loaded_area_count(*image_); ++i) {
        const FeArea& area = image_->areas[i];
        if (area.group_index != group || !gets_entry(area)) continue;
        const std::string_view tag = nameable_tag(area.name);
        usable += tag.empty() || held.count(config::area_tag_key(tag)) > 0 ? 1 : 0;
      }
      for (DivisionPlan* plan : plans) {
        if (plan->facts.areas.size() == usable) continue;
        plan->notes.push_back(
            {plan->facts.line,
             label_of(*plan) + " holds " +
                 std::to_string(plan->facts.areas.size()) + " of the " + std::to_string(usable) +
                 " areas of FastEcho group " +
                 std::string(1, config::group_tag_of_index(group)) +
                 ", whose areas stand in several divisions: each definition of a group "
                 "writes all its areas"});
      }
    }
  }

  // The fields of a MsgDivisionBegin line: as tolvane writes them, one
  // blank between name and access rule and " . " behind it, where the line
  // has that form (a name or access rule may then be empty, the rule hold
  // a blank); else as Maximus splits it.
  static void read_division_line(const maximus::CtlDivision& division, DivisionFacts& facts) {
    if (std::optional<writer::WrittenDivision> written = writer::written_division(division.text)) {
      facts.name = std::move(written->name);
      facts.acs = std::move(written->acs);
      facts.display = std::string(maximus::kNoDisplayFile);
      facts.desc = std::move(written->desc);
      return;
    }
    facts.name = division.fields.name;
    facts.acs = division.fields.access;
    facts.display = division.fields.display;
    facts.desc = division.fields.desc;
  }

  // A division without areas is the one a FastEcho group with no usable
  // area would get when its name is that group's.
  int empty_group_named(const std::string& name, const bool (&taken)[config::kGroupCount]) {
    for (int group = 0; group < config::kGroupCount; ++group) {
      if (taken[group] || tagged_.usable_in_group(group)) continue;
      const std::string fastecho_name = underscored(fastecho::group_name_of(*image_, group));
      if (!fastecho_name.empty() && fastecho_name == name) return group;
    }
    return -1;
  }

  const maximus::AccessClasses& classes() const {
    return request_.classes != nullptr ? *request_.classes : maximus::distributed_classes();
  }

  // Composes the attempt as tolvane would and keeps, as its notes, every
  // change the first run would make (other bytes that Maximus compiles
  // alike, a comment line say, are none), and how far it is from the file.
  void score(Attempt& attempt) const {
    attempt.widening_notes.clear();
    attempt.change_notes.clear();
    Closeness& closeness = attempt.closeness;
    closeness = Closeness{};
    for (PlanProposal& plan : attempt.plans) {
      plan.change_notes.clear();
      for (const config::AreaSettings& block : plan.blocks) {
        const std::string lines = config::area_block_lines(block);
        closeness.blocks +=
            static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) - 2;
      }
    }
    const std::string proposal = render(attempt, false);
    auto image = std::make_unique<fastecho::FastEchoImage>(*image_);
    Composition composition;
    platform::NullSink quiet;
    platform::Console console{quiet, quiet};
    if (compose_text("tolvane.cfg", proposal, std::move(image), request_.fastecho_path, console,
                     composition, old_.text ? old_.text->size() : 0) != 0) {
      attempt.change_notes.push_back({0, "the proposal does not convert: please report this"});
      closeness.converts = false;
      attempt.composed_text = nullptr;
      return;
    }
    // What Maximus reads of the kept files, read where they are included.
    expand_kept_files(composition.msgarea_ctl);
    // The same bytes: nothing to compare, as for every file tolvane wrote.
    closeness.other_bytes = !(old_.text && composition.msgarea_ctl == *old_.text);
    if (!closeness.other_bytes) {
      attempt.composed_text = old_.text;
      return;
    }
    const maximus::CtlFile composed = maximus::read_ctl_outline(std::move(composition.msgarea_ctl));
    attempt.composed_text = composed.text;
    const maximus::CtlFile& old = old_;
    PlanIndex index;
    for (std::size_t p = 0; p < plans_.size(); ++p) {
      index.by_old_line.emplace_back(plans_[p].facts.line, p);
      for (const int line : plans_[p].area_lines) index.by_old_line.emplace_back(line, p);
      if (plans_[p].adopted) index.by_config_line.emplace_back(attempt.plans[p].config_first, p);
    }
    std::sort(index.by_old_line.begin(), index.by_old_line.end());
    std::sort(index.by_config_line.begin(), index.by_config_line.end());
    // On a host of LF line ends the CR of each line is the value's.
    if (auto line_ends = preview::line_end_change(old, composed, platform::host_path_rules())) {
      attempt.change_notes.push_back({line_ends->line, "the first run: " + line_ends->text});
      ++closeness.by_weight[static_cast<int>(line_ends->weight)];
    }
    std::vector<preview::AreaPair> pairs;
    const std::vector<Change> changes =
        find_changes(composition, composed, old, maximus::this_host(), &pairs, &classes());
    // Access widened is told first, under a heading of its own, and weighs
    // most.
    maximus::GainBudget budget;
    preview::Widenings widenings =
        preview::find_widenings(preview::StoredFile{old}, preview::StoredFile{composed}, pairs,
                                classes(), maximus::this_host(), budget);
    if (!widenings.decided) {
      widenings.found.push_back(Change{ChangeKind::kWidening, 0,
                                       "access cannot be decided within the bound of the search",
                                       0, "", preview::ChangeWeight::kAccess});
    }
    for (const Change& widening : widenings.found) {
      ++closeness.by_weight[static_cast<int>(widening.weight)];
      attempt.widening_notes.push_back({widening.line, widening.text});
    }
    for (const Change& change : changes) {
      ++closeness.by_weight[static_cast<int>(change.weight)];
      closeness.changed_words += change.words;
      // What is noted with its reason is not listed again.
      const bool removed = change.kind == ChangeKind::kAreaRemoved ||
                           change.kind == ChangeKind::kDivisionRemoved;
      if (removed && outside_unmatched_.count(change.line) > 0) continue;
      const std::optional<std::size_t> p = plan_of(change, index, attempt);
      if (!p) {
        attempt.change_notes.push_back({change.line, "the first run: " + change.text});
        continue;
      }
      const DivisionPlan& plan = plans_[*p];
      if (removed &&
          ((!plan.adopted && !plan.kept) || plan.unmatched_areas.count(change.line) > 0)) {
        continue;
      }
      attempt.plans[*p].change_notes.push_back({change.line, "the first run: " + change.text});
    }
    closeness.notes = left_over(attempt);
  }

  // The plans by the old file's lines they begin at (the division's, each
  // area's) and by their definition's first line in the proposal.
  struct PlanIndex {
    std::vector<std::pair<int, std::size_t>> by_old_line;
    std::vector<std::pair<int, std::size_t>> by_config_line;
  };

  // The plan a change concerns: by its line in the old file, or, for what
  // is new, by the proposal's line it comes from.
  std::optional<std::size_t> plan_of(const Change& change, const PlanIndex& index,
                                     const Attempt& attempt) const {
    const int line = change.line > 0 ? change.line : change.source_line;
    const auto& starts = change.line > 0 ? index.by_old_line : index.by_config_line;
    const auto after =
        std::upper_bound(starts.begin(), starts.end(), std::make_pair(line, plans_.size()));
    if (after == starts.begin()) return std::nullopt;
    const std::size_t p = (after - 1)->second;
    if (change.line == 0 && line > attempt.plans[p].config_last) return std::nullopt;
    return p;
  }

  static std::vector<Note> joined(const std::vector<Note>& first, const std::vector<Note>& then) {
    std::vector<Note> notes = first;
    notes.insert(notes.end(), then.begin(), then.end());
    return notes;
  }

  // The notes by their lines, those of no line (what is new) last.
  std::string note_lines(std::vector<Note> notes) const {
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
      return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
    });
    std::string text;
    for (const Note& note : notes) {
      std::string line = request_.ctl_shown;
      if (note.line > 0) line += ":" + std::to_string(note.line);
      text += config::comment_lines(line + ": " + note.text);
    }
    return text;
  }

  std::string render(Attempt& attempt, bool with_notes) const {
    Lines out;
    out.add(config::comment_lines("tolvane.cfg written by tolvane-check --adopt for " +
                                  request_.ctl_shown));
    out.add(config::comment_lines("and " + platform::display_path(request_.fastecho_path) +
                                  ". A comment that names a line of msgarea.ctl"));
    out.add("; is what this file cannot say: the first run would change it there.\n");
    if (with_notes && !attempt.widening_notes.empty()) {
      out.add("\n; The first run would widen access: Maximus would let these users in\n"
              "; where no one of their kind could go before.\n");
      out.add(note_lines(attempt.widening_notes));
    }
    out.add("\n; Where FastEcho's configuration is.\n");
    out.add(config::directory_lines("FEPATH", platform::directory_of_file(request_.fastecho_path)));
    out.add("\n; Where msgarea.ctl is.\n");
    out.add(config::directory_lines("MAXPATH", platform::directory_of_file(request_.ctl_path)));
    if (old_.text && !writer::begins_with_banner(*old_.text)) {
      out.add(std::string("\n; The first run copies this hand-kept msgarea.ctl beside it (msgarea.hnd)\n"
                          "; before it replaces it.\n") +
              config::kKeepHandMadeKeyword + "\n");
    }
    out.add(global_lines(attempt.globals, leaves_origin_to_globals(attempt)));
    if (with_notes) {
      out.add(note_lines(joined(global_notes_, attempt.change_notes)) + note_lines(outside_notes_));
    }
    std::size_t include = 0;
    for (std::size_t p = 0; p < plans_.size(); ++p) {
      const DivisionPlan& plan = plans_[p];
      PlanProposal& proposed = attempt.plans[p];
      // The Include lines that stand before the division, at their place.
      for (; include < old_.includes.size() && old_.includes[include].line < plan.facts.line;
           ++include) {
        out.add(include_line(include));
      }
      out.add("\n" + config::comment_lines(request_.ctl_shown + ":" +
                                           std::to_string(plan.facts.line) + ": " +
                                           heading_of(plan)));
      if (with_notes) out.add(note_lines(joined(plan.notes, proposed.change_notes)));
      if (plan.opens_kept_file) out.add("INCLUDE " + kept_includes_[plan.kept_file] + "\n");
      if (!plan.adopted) continue;
      proposed.config_first = out.line();
      out.add(config::definition_lines(proposed.settings));
      for (const config::AreaSettings& block : proposed.blocks)
        out.add(config::area_block_lines(block));
      for (const config::AreaSettings& block : plan.leaves)
        out.add(config::area_block_lines(block));
      proposed.config_last = out.line() - 1;
    }
    for (; include < old_.includes.size(); ++include) out.add(include_line(include));
    if (with_notes) {
      std::string unheld;
      for (int group = 0; group < config::kGroupCount; ++group) {
        if (group_taken_[group]) continue;
        const std::string block = starter_definition(*image_, group);
        if (block.empty()) continue;
        for (std::size_t start = 1; start < block.size();) {
          const std::size_t end = block.find('\n', start);
          const std::string line = block.substr(start, end - start);
          unheld += config::commented_out(line);
          start = end + 1;
        }
      }
      if (!unheld.empty()) {
        out.add("\n; FastEcho groups whose areas no division holds: a definition as\n"
                "; tolvane-check --starter writes it, to take in if users should see them.\n");
        out.add(unheld);
      }
    }
    return out.text();
  }

  // The lines of a division no setting can write, from its MsgDivisionBegin
  // line to its MsgDivisionEnd line, for --keep; false where there is none
  // to give or it holds another division.
  bool keeps(std::size_t d, DivisionPlan& plan) {
    if (request_.keep_path.empty() || !old_.text) return false;
    const maximus::CtlDivision& division = old_.divisions[d];
    const bool holds_another = d + 1 < old_.divisions.size() && old_.divisions[d + 1].outer == d;
    if (division.outer != 0 || holds_another || division.end.empty()) return false;
    return keep_lines(division.text, division.end, plan);
  }

  // An area outside divisions that tolvane cannot write, kept as it
  // stands with --keep.
  bool keeps_outside(const maximus::CtlArea& area) {
    if (request_.keep_path.empty() || !old_.text) return false;
    DivisionPlan plan;
    plan.facts.outside = true;
    plan.facts.line = area.line;
    plan.facts.name = std::string(area.name);
    plan.area_lines.push_back(area.line);
    keep_lines(area.whole, area.whole, plan);
    plans_.push_back(std::move(plan));
    return true;
  }

  // The whole lines from the one first is on to the one last is on.
  bool keep_lines(std::string_view first, std::string_view last, DivisionPlan& plan) const {
    const std::string& text = *old_.text;
    const std::size_t at = static_cast<std::size_t>(first.data() - text.data());
    const std::size_t line_end = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t begin = at == 0 || line_end == std::string::npos ? 0 : line_end + 1;
    const std::size_t newline =
        text.find('\n', static_cast<std::size_t>(last.data() + last.size() - text.data()));
    const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
    plan.kept_begin = begin;
    plan.kept_end = end;
    plan.kept = true;
    return true;
  }

  // Consecutive kept blocks share a file; the first file is the one
  // --keep names, the others are numbered beside it.
  void assign_kept_files() {
    kept_files_.clear();
    kept_includes_.clear();
    bool in_run = false;
    std::size_t previous_end = 0;
    std::size_t include = 0;
    for (DivisionPlan& plan : plans_) {
      // An Include line of the file between parts the run.
      for (; include < old_.includes.size() && old_.includes[include].line < plan.facts.line;
           ++include) {
        in_run = false;
      }
      if (!plan.kept) {
        in_run = in_run && !plan.adopted;
        continue;
      }
      plan.opens_kept_file = !in_run;
      if (!in_run) {
        const std::size_t n = kept_files_.size();
        kept_files_.push_back(KeptFile{numbered(request_.keep_path, n), ""});
        kept_includes_.push_back(numbered(request_.keep_include, n));
      }
      // Blank and comment lines between blocks of one file go with them.
      const std::size_t begin =
          in_run && only_comments(previous_end, plan.kept_begin) ? previous_end : plan.kept_begin;
      kept_files_.back().text.append(*old_.text, begin, plan.kept_end - begin);
      in_run = true;
      previous_end = plan.kept_end;
      plan.kept_file = kept_files_.size() - 1;
    }
  }

  // Whether the old file's lines from begin to end are blank or comments.
  bool only_comments(std::size_t begin, std::size_t end) const {
    bool only = true;
    maximus::for_each_line(std::string_view(*old_.text).substr(begin, end - begin), 1,
                           [&only](std::string_view line, int, bool) {
                             only = maximus::trim_blanks(line).empty() ||
                                    maximus::outer_line_is_passed_over(line);
                             return only;
                           });
    return only;
  }

  // The kept files' lines in the place of the Include lines that name them.
  void expand_kept_files(std::string& text) const {
    for (std::size_t f = 0; f < kept_files_.size(); ++f) {
      const std::string line = writer::include_line(kept_includes_[f]);
      const std::size_t at = text.find(line);
      if (at != std::string::npos) text.replace(at + 1, line.size() - 1, kept_files_[f].text);
    }
  }

  static std::string numbered(const std::string& path, std::size_t n) {
    if (n == 0) return path;
    const std::size_t dot = path.find_last_of('.');
    const std::size_t separator = path.find_last_of("\\/");
    const bool has_extension = dot != std::string::npos &&
                               (separator == std::string::npos || dot > separator);
    const std::string suffix = "-" + std::to_string(n + 1);
    return has_extension ? path.substr(0, dot) + suffix + path.substr(dot) : path + suffix;
  }

  // "INCLUDE <file>" for an Include line of the file.
  std::string include_line(std::size_t include) const {
    return "\n" + config::comment_lines(request_.ctl_shown + ":" +
                                         std::to_string(old_.includes[include].line) +
                                         ": a file of the sysop's") +
           config::kIncludeKeyword + " " + std::string(old_.includes[include].name) + "\n";
  }

  // An area block is the area's wherever its group's definitions write it,
  // and every area's of its tag: the blocks proposed for the entries of a
  // tag are taken together, and kept, once, with the first definition that
  // writes one, where they agree and serve every entry as well as what was
  // proposed for it alone.
  void keep_agreed_blocks(Attempt& attempt, AgreedBlocks& by_tag) const {
    // Where a tag's entries are more than one, each is tried.
    std::map<std::string, std::size_t> entries;
    for (const DivisionPlan& plan : plans_) {
      for (const AdoptedArea& area : plan.facts.areas)
        ++entries[config::area_tag_key(area.area->name)];
    }
    for (std::size_t p = 0; p < plans_.size(); ++p) {
      const DivisionPlan& plan = plans_[p];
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
            block_serves(area, plan.facts, proposed.settings, attempt.globals, *image_,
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

  // The tags of the areas the divisions hold, as blocks know them.
  std::set<std::string> held_tags() const {
    std::unordered_set<const FeArea*> areas;  // a group written often holds each many times
    for (const DivisionPlan& plan : plans_) {
      for (const AdoptedArea& area : plan.facts.areas) areas.insert(area.area);
    }
    std::set<std::string> held;
    for (const FeArea* area : areas) held.insert(config::area_tag_key(area->name));
    return held;
  }

  // A FastEcho area of an adopted group that no division of the file holds
  // is left out where its group's first definition stands; not where an
  // area of its tag is held, which its block would leave out too.
  void propose_leaves() {
    std::set<std::string> held = held_tags();
    std::unordered_set<const FeArea*> held_areas;
    for (const DivisionPlan& plan : plans_) {
      for (const AdoptedArea& area : plan.facts.areas) held_areas.insert(area.area);
    }
    std::set<int> placed;
    for (DivisionPlan& plan : plans_) {
      plan.leaves.clear();
      if (!plan.adopted || !placed.insert(plan.facts.group).second) continue;
      for (std::size_t i = 0; i < fastecho::loaded_area_count(*image_); ++i) {
        const fastecho::FeArea& area = image_->areas[i];
        if (area.group_index != plan.facts.group || !gets_entry(area) || held_areas.count(&area)) {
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

  // Text and the number of the line it has reached.
  class Lines {
   public:
    void add(const std::string& text) {
      text_ += text;
      lines_ = platform::line_number_after(
          lines_, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    }
    int line() const { return lines_ + 1; }  // the next line's number
    const std::string& text() const { return text_; }

   private:
    std::string text_;
    int lines_ = 0;
  };

  const maximus::CtlFile& old_;
  std::unique_ptr<fastecho::FastEchoImage> image_;
  const AdoptRequest& request_;
  const Repeats repeats_;
  std::set<int> outside_unmatched_;  // lines of outside areas FastEcho does not have
  TaggedAreas tagged_;
  bool group_taken_[config::kGroupCount] = {};
  std::vector<DivisionPlan> plans_;
  std::vector<Note> global_notes_;  // what the global settings could not say
  std::vector<Note> outside_notes_;
  std::vector<KeptFile> kept_files_;         // with --keep
  std::vector<std::string> kept_includes_;   // what the INCLUDE of each says
};

}  // namespace

AdoptResult propose(const maximus::CtlFile& old, std::unique_ptr<fastecho::FastEchoImage> image,
                  const AdoptRequest& request) {
  // A statement given twice reads as tolvane writes it (the later ones take
  // lines), and, where that leaves something over, as the compiler keeps it
  // (the later counts): the proposal that leaves less over is the closer,
  // and of two that leave nothing, the one of fewer area blocks.
  auto again = std::make_unique<fastecho::FastEchoImage>(*image);
  Proposal first = Adopter(old, std::move(image), request, Repeats::kFirstCounts).run();
  if (first.result.left_over == 0 && first.closeness.blocks == 0) return first.result;
  Proposal later = Adopter(old, std::move(again), request, Repeats::kLaterCounts).run();
  return later.closeness < first.closeness ? later.result : first.result;
}

}  // namespace tolvane::adopt
