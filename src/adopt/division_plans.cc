#include "adopt/division_plans.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>
#include <utility>

#include "adopt/area_blocks.h"
#include "adopt/kept_files.h"
#include "adopt/tagged_areas.h"
#include "config/config_text.h"
#include "core/composition.h"
#include "platform/host_path.h"
#include "writer/area_entry.h"
#include "writer/division.h"

namespace tolvane::adopt {
namespace {

using fastecho::FeArea;
using writer::gets_entry;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// What tolvane.cfg's FEPATH and MAXPATH cannot say: a directory tolvane
// would read otherwise, and a file named other than msgarea.ctl.
std::vector<Note> what_the_run_cannot_name(const AdoptRequest& request) {
  std::vector<Note> notes;
  const struct {
    const char* keyword;
    std::string directory;
  } directories[] = {{"FEPATH", platform::directory_of_file(request.fastecho_path)},
                     {"MAXPATH", platform::directory_of_file(request.ctl_path)}};
  for (const auto& directory : directories) {
    if (config::directory_reads_back(directory.keyword, directory.directory)) continue;
    notes.push_back({0, std::string(directory.keyword) + " '" + directory.directory +
                            "' cannot be written in tolvane.cfg: the first run reads "
                            "another directory"});
  }
  const std::string name = platform::file_name_of(request.ctl_path);
  if (name != "msgarea.ctl") {
    notes.push_back({0, "tolvane writes msgarea.ctl: the first run writes it beside " +
                            quoted(name) + ", which stays as it is"});
  }
  const std::string fastecho_name = platform::file_name_of(request.fastecho_path);
  if (fastecho_name != "fastecho.cfg") {
    notes.push_back({0, "tolvane reads fastecho.cfg: the first run reads it beside " +
                            quoted(fastecho_name) + ", not that file"});
  }
  return notes;
}

// The fields of a MsgDivisionBegin line: as tolvane writes them where the
// line has that form (a name or access rule may then be empty, the rule
// hold a blank); else as Maximus splits it.
void read_division_line(const maximus::CtlDivision& division, DivisionFacts& facts) {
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

// An area of a division with the FastEcho area it is found to be.
struct FoundArea {
  const maximus::CtlArea* area;
  EntryLines lines;
  const FeArea* fastecho;
  std::size_t index;
  TaggedAreas::Found tagged;
};

// Plans the file's parts in turn, asking FastEcho's areas by tag; the
// areas a division names are marked in tagged_ while it is planned.
class Planner {
 public:
  explicit Planner(const AdoptInputs& in) : in_(in), tagged_(in.image) {
    for (std::size_t d = 1; d < in.old.divisions.size(); ++d) {
      division_lines_.push_back(in.old.divisions[d].line);
    }
  }

  Plans run() {
    plans_.global_notes = what_the_run_cannot_name(in_.request);
    bool taken[config::kGroupCount] = {};
    plan_outside_areas(taken);
    for (std::size_t d = 1; d < in_.old.divisions.size(); ++d) {
      plans_.divisions.push_back(plan_division(d, taken));
    }
    // Definitions in the file's order.
    std::stable_sort(plans_.divisions.begin(), plans_.divisions.end(),
                     [](const DivisionPlan& a, const DivisionPlan& b) {
                       return a.facts.line < b.facts.line;
                     });
    std::copy(std::begin(taken), std::end(taken), std::begin(plans_.group_taken));
    note_split_groups();
    assign_kept_files(in_, plans_);
    return std::move(plans_);
  }

 private:
  // The FastEcho area an entry's Tag names, or nullptr after a note; of
  // several areas of that tag, the one in group (-1: any) is taken first.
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
    const FeArea& fastecho = in_.image.areas[index];
    if (!gets_entry(fastecho) || fastecho.group_index >= config::kGroupCount) {
      const std::string tag =
          found.tag.empty() ? std::string(fastecho.name) : std::string(found.tag);
      notes.push_back({area.line, label() + ": FastEcho keeps " + quoted(tag) + " on a " +
                                      core::base_name(fastecho) +
                                      " base, which Maximus 3 cannot use: the first run "
                                      "leaves it out"});
      return nullptr;
    }
    return &fastecho;
  }

  // Where a run of outside areas begins with a tag FastEcho has twice: the
  // group of the next area that tells its own, with no division between.
  std::vector<int> groups_told(const std::vector<maximus::CtlArea>& areas,
                               const std::vector<EntryLines>& lines) const {
    std::vector<int> told(areas.size() + 1, -1);
    for (std::size_t a = areas.size(); a-- > 0;) {
      const int own = tagged_.group_told(lines[a]);
      const bool next_parted = a + 1 < areas.size() && divisions_before(areas[a].line) !=
                                                           divisions_before(areas[a + 1].line);
      told[a] = own >= 0 ? own : (next_parted ? -1 : told[a + 1]);
    }
    return told;
  }

  // How many divisions begin at or before line.
  std::ptrdiff_t divisions_before(int line) const {
    return std::upper_bound(division_lines_.begin(), division_lines_.end(), line) -
           division_lines_.begin();
  }

  // The areas outside every division, in runs that no division parts and
  // whose areas FastEcho keeps in one group: each a definition of its own
  // with "division no". A group's areas that stand apart (A, B, A) join its
  // definition, which writes them together where its first area stands;
  // only an area that definition holds already begins another.
  void plan_outside_areas(bool (&taken)[config::kGroupCount]) {
    const std::vector<maximus::CtlArea>& areas = in_.old.divisions[0].areas;
    std::vector<EntryLines> all_lines;
    all_lines.reserve(areas.size());
    for (const maximus::CtlArea& area : areas) {
      all_lines.push_back(entry_lines_of(area.whole, area.line, in_.repeats));
    }
    const std::vector<int> told = groups_told(areas, all_lines);
    std::map<int, std::size_t> plan_of_group;           // its latest
    std::map<std::size_t, std::set<std::size_t>> held;  // FastEcho's areas by plan
    std::size_t run_at = SIZE_MAX;                      // the plan of the run
    const auto run = [this, &run_at] {
      return run_at == SIZE_MAX ? nullptr : &plans_.divisions[run_at];
    };
    int run_end = 0;
    for (std::size_t a = 0; a < areas.size(); ++a) {
      const maximus::CtlArea& area = areas[a];
      EntryLines lines = std::move(all_lines[a]);
      std::size_t index = 0;
      std::vector<Note> notes;
      const FeArea* fastecho = fastecho_area_in(tagged_.find(lines), area, lines, notes, index,
                                                run() == nullptr ? told[a] : run()->facts.group);
      const bool parted = divisions_before(run_end) != divisions_before(area.line);
      if (fastecho == nullptr && keeps_files(in_)) {
        plans_.divisions.push_back(kept_outside_area(in_, area));
        continue;
      }
      if (fastecho == nullptr) {
        plans_.outside_notes.insert(plans_.outside_notes.end(), notes.begin(), notes.end());
        plans_.outside_unmatched.insert(area.line);
        continue;
      }
      const int group = fastecho->group_index;
      if (run() == nullptr || parted || run()->facts.group != group || held[run_at].count(index)) {
        const auto known = plan_of_group.find(group);
        if (known != plan_of_group.end() && held[known->second].count(index) == 0) {
          run_at = known->second;
        } else {
          plans_.divisions.push_back(outside_plan(area, group));
          taken[group] = true;
          run_at = plans_.divisions.size() - 1;
          plan_of_group[group] = run_at;
        }
      }
      held[run_at].insert(index);
      run_end = area.line;
      run()->area_lines.push_back(area.line);
      run()->facts.areas.push_back(
          AdoptedArea{fastecho, tagged_.number_of(index), std::move(lines)});
    }
  }

  // The plan of a run of outside areas of a group, from its first area.
  DivisionPlan outside_plan(const maximus::CtlArea& first, int group) const {
    DivisionPlan plan;
    plan.facts.outside = true;
    plan.facts.repeats = in_.repeats;
    plan.facts.line = first.line;
    plan.facts.display = std::string(maximus::kNoDisplayFile);
    plan.facts.group = group;
    plan.adopted = true;
    return plan;
  }

  // One division of the file: its group, its areas as FastEcho's, and
  // whether a definition adopts it, it is kept as it stands or left over.
  DivisionPlan plan_division(std::size_t d, bool (&taken)[config::kGroupCount]) {
    const maximus::CtlDivision& division = in_.old.divisions[d];
    DivisionPlan plan;
    plan.division = d;
    DivisionFacts& facts = plan.facts;
    facts.repeats = in_.repeats;
    facts.line = division.line;
    read_division_line(division, facts);
    if (division.outer != 0) {
      plan.notes.push_back({division.line, "division " + quoted(maximus::shown_name(in_.old, d)) +
                                               " stands inside another: tolvane writes "
                                               "divisions one after the other"});
    }
    std::vector<FoundArea> found = areas_by_tag(division, plan);
    facts.group = group_of_most(found);
    match_fastecho_areas(found, plan);
    adopt_areas_of_the_group(found, plan);
    if (facts.group < 0 && division.areas.empty()) facts.group = empty_group_named(facts.name, taken);
    if (facts.group < 0 && keep_division(in_, d, plan)) {
      // Kept as it stands, in a file of its own that an INCLUDE names.
      plan.notes.clear();
      plan.unmatched_areas.clear();
    } else if (facts.group < 0) {
      plan.notes.push_back(
          {division.line,
           "division " + quoted(maximus::shown_name(in_.old, d)) +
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
      EntryLines lines = entry_lines_of(area.whole, area.line, in_.repeats);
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
      const FeArea& fastecho = in_.image.areas[tagged_.closest(one.tagged, one.lines, -1)];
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

  // A division without areas is the one a FastEcho group with no usable
  // area would get when its name is that group's.
  int empty_group_named(const std::string& name, const bool (&taken)[config::kGroupCount]) const {
    for (int group = 0; group < config::kGroupCount; ++group) {
      if (taken[group] || tagged_.usable_in_group(group)) continue;
      const std::string fastecho_name = underscored(fastecho::group_name_of(in_.image, group));
      if (!fastecho_name.empty() && fastecho_name == name) return group;
    }
    return -1;
  }

  // Each definition of a group writes all its areas: divisions that share
  // out a group's areas cannot be had. What no division holds is left out
  // (by a leave block), where a block can name it.
  void note_split_groups() {
    std::map<int, std::vector<DivisionPlan*>> by_group;
    for (DivisionPlan& plan : plans_.divisions) {
      if (plan.adopted) by_group[plan.facts.group].push_back(&plan);
    }
    std::set<std::string> held;
    for (const auto& [group, plans] : by_group) {
      if (plans.size() < 2) continue;
      if (held.empty()) held = held_tags(plans_);
      const std::size_t usable = usable_areas(group, held);
      for (DivisionPlan* plan : plans) {
        if (plan->facts.areas.size() == usable) continue;
        plan->notes.push_back(
            {plan->facts.line,
             label_of(*plan, in_.old) + " holds " + std::to_string(plan->facts.areas.size()) +
                 " of the " + std::to_string(usable) + " areas of FastEcho group " +
                 std::string(1, config::group_tag_of_index(group)) +
                 ", whose areas stand in several divisions: each definition of a group "
                 "writes all its areas"});
      }
    }
  }

  // The group's areas that get an entry and that no leave block can take
  // out: those a division holds, and those no block can name.
  std::size_t usable_areas(int group, const std::set<std::string>& held) const {
    std::size_t usable = 0;
    for (std::size_t i = 0; i < fastecho::loaded_area_count(in_.image); ++i) {
      const FeArea& area = in_.image.areas[i];
      if (area.group_index != group || !gets_entry(area)) continue;
      const std::string_view tag = nameable_tag(area.name);
      usable += tag.empty() || held.count(config::area_tag_key(tag)) > 0 ? 1 : 0;
    }
    return usable;
  }

  const AdoptInputs& in_;
  TaggedAreas tagged_;
  std::vector<int> division_lines_;  // where each division begins, in order
  Plans plans_;
};

}  // namespace

std::vector<DivisionFacts*> Plans::adopted_facts() {
  std::vector<DivisionFacts*> adopted;
  for (DivisionPlan& plan : divisions) {
    if (plan.adopted) adopted.push_back(&plan.facts);
  }
  return adopted;
}

Plans plan_divisions(const AdoptInputs& in) { return Planner(in).run(); }

std::string label_of(const DivisionPlan& plan, const maximus::CtlFile& old) {
  if (plan.facts.outside) {
    return "the areas outside every division from line " + std::to_string(plan.facts.line);
  }
  return "division " + quoted(maximus::shown_name(old, plan.division));
}

std::string heading_of(const DivisionPlan& plan, const maximus::CtlFile& old) {
  if (plan.kept) {
    return (plan.facts.outside ? "area " + quoted(plan.facts.name) : label_of(plan, old)) +
           ", kept as it stands";
  }
  return plan.facts.outside ? "areas outside every division" : label_of(plan, old);
}

std::set<std::string> held_tags(const Plans& plans) {
  std::unordered_set<const FeArea*> areas;  // a group written often holds each many times
  for (const DivisionPlan& plan : plans.divisions) {
    for (const AdoptedArea& area : plan.facts.areas) areas.insert(area.area);
  }
  std::set<std::string> held;
  for (const FeArea* area : areas) held.insert(config::area_tag_key(area->name));
  return held;
}

}  // namespace tolvane::adopt
