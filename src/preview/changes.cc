/*
 * Compares the control file a run composes with the old one and lists what differs, each entry
 * with its old line, its cause in the configuration and a weight. Divisions, areas and Includes
 * are paired by name first; what finds no partner is added or removed, and what is paired is
 * compared field by field or value by value. Areas are compared as compiled values, so a statement
 * written differently but stored alike is no change. The entries gather in one list that is sorted
 * by old line at the end. The area pairs are handed out on the way for callers that need them.
 */
#include "preview/changes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/tracer.h"
#include "preview/change_report.h"
#include "maximus/access_gain.h"
#include "platform/host_path.h"

namespace tolvane::preview {
namespace {

using core::Composition;
using core::CtlPlace;
using core::Source;
using core::Tracer;


// Texts that differ only in blanks at their end look alike in quotes.
std::string blanks_note(std::string_view old_value, std::string_view new_value) {
  // Both tests are needed: equal texts get no note, and texts that differ before their end get
  // none either. 'abc' against 'abc ' gets it. weight_of also uses a note that is not empty as its
  // test for a change of blanks alone.
  return old_value != new_value && maximus::trim_blanks(old_value) == maximus::trim_blanks(new_value)
             ? " (blanks at the end differ)"
             : "";
}

// Holds references to both files and the composition, so these must outlive it. It serves a single
// run(): changes_ is not cleared, and a second call would add every entry again.
class ChangeFinder {
 public:
  ChangeFinder(const Composition& composition, const maximus::CtlFile& composed,
               const maximus::CtlFile& old, maximus::Host host, std::vector<AreaPair>* pairs,
               const maximus::AccessClasses* classes, const core::ExpandedCtl* expansion)
      : composition_(composition), composed_(composed), old_(old),
        composed_keys_(maximus::division_keys_in(composed, old)),
        tracer_(composition, composed, expansion), host_(host), pairs_(pairs), classes_(classes) {}

  std::vector<Change> run() {
    compare_divisions();
    compare_areas();
    compare_includes();
    std::stable_sort(changes_.begin(), changes_.end(), [](const Change& a, const Change& b) {
      // What is new follows what stands in the old file.
      const int x = a.line == 0 ? INT_MAX : a.line;
      const int y = b.line == 0 ? INT_MAX : b.line;
      return x < y;
    });
    return changes_;
  }

 private:
  // Appends exactly one entry, which callers rely on when they set new_line or words on
  // changes_.back() right after.
  void add(ChangeKind kind, int line, std::string text, Source source = Source{},
           ChangeWeight weight = ChangeWeight::kValue) {
    if (kind != ChangeKind::kAreaChanged && kind != ChangeKind::kDivisionChanged &&
        kind != ChangeKind::kLineEnds) {
      // Whatever weight was passed, a thing that comes or goes as a whole weighs as a place. Only
      // changed areas, changed divisions and line ends keep the caller's weight.
      weight = ChangeWeight::kPlace;
    }
    changes_.push_back(
        Change{kind, line, std::move(text), source.line, std::move(source.subject), weight});
  }

  // An access rule weighs most; blanks at the end alone least.
  static ChangeWeight weight_of(bool access) {
    return access ? ChangeWeight::kAccess : ChangeWeight::kValue;
  }
  ChangeWeight weight_of(std::string_view old_value, std::string_view new_value,
                         bool access) const {
    // Here the value is itself the rule, so it is passed in both roles.
    return weight_of(old_value, new_value, old_value, new_value, access);
  }
  // Of a value whose rule is part of it (an Override's third word).
  ChangeWeight weight_of(std::string_view old_rule, std::string_view new_rule,
                         std::string_view old_value, std::string_view new_value,
                         bool access) const {
    // Comes before the access test, so an access rule that differs only in blanks at its end
    // weighs as blanks.
    if (!blanks_note(old_value, new_value).empty()) return ChangeWeight::kBlanks;
    // A reworded rule that lets in the same users drops to the weight of a plain value.
    return weight_of(access && !admits_alike(old_rule, new_rule));
  }

  // Two rules that let in the same users, as Maximus decides it: Normal and
  // 30 with the distributed classes.
  bool admits_alike(std::string_view old_rule, std::string_view new_rule) const {
    // Without the classes the rules can't be weighed against each other, so a changed access rule
    // keeps the full weight of access.
    if (classes_ == nullptr) return false;
    const maximus::AccessRule before = maximus::read_access_rule(old_rule, *classes_);
    const maximus::AccessRule now = maximus::read_access_rule(new_rule, *classes_);
    // Asked both ways, since one way finds only gains: a rule that merely shuts users out shows no
    // gain from before to now, but does from now to before.
    return !maximus::who_gains({&before}, {&now}) && !maximus::who_gains({&now}, {&before});
  }

  // The definition that wrote a composed division, or an area of it.
  static CtlPlace division_place(std::size_t division) {
    CtlPlace place;
    place.division = division;
    place.on_division = true;
    return place;
  }
  static CtlPlace area_place(const AreaAt& at) {
    CtlPlace place;
    place.division = at.division;
    place.area = at.area;
    return place;
  }

  Source definition_source(const CtlPlace& place, int config::GroupSourceLines::*keyword,
                           const char* subject) const {
    const core::Definition* definition = tracer_.definition_of(place);
    if (definition == nullptr) return Source{};
    const config::GroupSourceLines* lines = &definition->lines;
    const int line = keyword != nullptr && lines->*keyword != 0 ? lines->*keyword
                                                                : lines->definition;
    return Source{line, subject};
  }

  // Starts at 1 in both files, as index 0 stands for the areas outside any division and has no
  // line of its own to compare. take() uses up the old division it hands out, so of two old and
  // three composed divisions of one name, two pair and one is added. Whatever is left in the index
  // at the end was removed.
  void compare_divisions() {
    OccurrenceIndex<std::size_t> old_divisions;
    for (std::size_t d = 1; d < old_.divisions.size(); ++d) {
      old_divisions.add(NameKey{old_.divisions[d].name_key, {}}, d);
    }
    std::vector<std::size_t> paired_new, paired_old;
    for (std::size_t d = 1; d < composed_.divisions.size(); ++d) {
      const maximus::CtlDivision& now = composed_.divisions[d];
      const std::string name = maximus::shown_name(composed_, d);
      std::size_t o = 0;
      // The test for kNone comes first, so a name the old file does not know never reaches the
      // index.
      if (composed_keys_[d] == maximus::DivisionNames::kNone ||
          !old_divisions.take(NameKey{composed_keys_[d], {}}, o)) {
        add(ChangeKind::kDivisionAdded, 0, "division " + quoted(name) + " added",
            definition_source(division_place(d), nullptr, "its definition"));
        changes_.back().new_line = now.line;
        continue;
      }
      paired_new.push_back(d);
      // Runs parallel to paired_new and lists old indexes in composed order: old divisions 1, 2, 3
      // written as third, first, second give 3, 1, 2. A list that only rises means nothing moved.
      paired_old.push_back(o);
      const maximus::CtlDivision& before = old_.divisions[o];
      using Fields = maximus::DivisionFields;
      compare_division_field(before, now, &Fields::name, "name", d,
                             &config::GroupSourceLines::name, "name of the division");
      compare_division_field(before, now, &Fields::access, "access rule", d,
                             &config::GroupSourceLines::acs, "acs of the division");
      compare_division_field(before, now, &Fields::display, "display file", d, nullptr,
                             "its definition");
      compare_division_field(before, now, &Fields::desc, "description", d,
                             &config::GroupSourceLines::desc, "desc of the division");
    }
    // Maximus lists divisions in file order.
    const std::vector<bool> kept = kept_in_order(paired_old);
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept[i]) continue;
      // Told apart from the changes of fields, so a division that both moves and gets a new
      // description has two entries at its old line.
      add(ChangeKind::kDivisionChanged, old_.divisions[paired_old[i]].line,
          "division " + quoted(maximus::shown_name(composed_, paired_new[i])) +
              " moves to another place among the divisions",
          definition_source(division_place(paired_new[i]), nullptr, "its definition"));
    }
    old_divisions.for_each_left([this](std::size_t o) {
      add(ChangeKind::kDivisionRemoved, old_.divisions[o].line,
          "division " + quoted(maximus::shown_name(old_, o)) + " removed");
    });
  }

  // The member pointers let one body serve the four fields. Values are compared exactly, so a
  // change of letter case or of blanks at the end is told as well.
  void compare_division_field(const maximus::CtlDivision& before, const maximus::CtlDivision& now,
                              std::string maximus::DivisionFields::*field, const char* what,
                              std::size_t d, int config::GroupSourceLines::*keyword,
                              const char* subject) {
    const std::string& old_value = before.fields.*field;
    const std::string& new_value = now.fields.*field;
    if (old_value == new_value) return;
    // The division goes by its composed name, also in the entry that tells the change of that
    // name.
    add(ChangeKind::kDivisionChanged, before.line,
        "division " + quoted(maximus::shown_name(composed_, d)) + ": " + what + " " +
            quoted(old_value) +
            " becomes " + quoted(new_value) + blanks_note(old_value, new_value),
        definition_source(division_place(d), keyword, subject),
        weight_of(old_value, new_value, field == &maximus::DivisionFields::access));
  }

  // Keys of both files must come from one numbering to be comparable, so a composed division uses
  // the key it has in the old file, not its own. Which file is meant is told by address: pass old_
  // or composed_ itself, as a copy of the old file would be taken for the composed one.
  NameKey area_key(const maximus::CtlFile& file, const AreaAt& at) const {
    const maximus::CtlDivision& division = file.divisions[at.division];
    const std::size_t key = &file == &old_ ? division.name_key : composed_keys_[at.division];
    return NameKey{key, division.areas[at.area].name};
  }

  std::string area_label(const maximus::CtlFile& file, const AreaAt& at) const {
    return preview::area_label(file, at, host_);
  }

  // The old file's areas in file order, where each composed area pairs
  // with the old one at its own place: most runs write the areas as they
  // stood, and those pair without an index.
  std::optional<std::vector<AreaAt>> areas_in_place() const {
    std::vector<AreaAt> old_order;
    for (std::size_t d = 0; d < old_.divisions.size(); ++d) {
      for (std::size_t a = 0; a < old_.divisions[d].areas.size(); ++a) old_order.push_back({d, a});
    }
    std::size_t next = 0;
    const NameKeyEqual equal;
    for (std::size_t d = 0; d < composed_.divisions.size(); ++d) {
      for (std::size_t a = 0; a < composed_.divisions[d].areas.size(); ++a, ++next) {
        // The size test has to come first, as it guards the index behind it. With 3 old areas and
        // 4 composed ones, the fourth stops here.
        if (next == old_order.size() ||
            !equal(area_key(old_, old_order[next]), area_key(composed_, AreaAt{d, a}))) {
          return std::nullopt;
        }
      }
    }
    // Catches the other case, a composed file that ends early: 2 areas against 3 old ones all
    // match, but leave next at 2.
    if (next != old_order.size()) return std::nullopt;
    return old_order;
  }

  // If all areas pair in place, none can be new, gone or moved, so names and statements are all
  // there is to compare. Otherwise areas pair through an index over the whole old file, moves are
  // looked for in each composed division, and the old areas left over are reported as removed.
  void compare_areas() {
    if (const std::optional<std::vector<AreaAt>> in_place = areas_in_place()) {
      std::size_t next = 0;
      for (std::size_t d = 0; d < composed_.divisions.size(); ++d) {
        for (std::size_t a = 0; a < composed_.divisions[d].areas.size(); ++a) {
          const AreaAt now{d, a};
          const AreaAt before = (*in_place)[next++];
          // Both branches fill the pairs, so a caller gets them whichever way the areas were
          // matched.
          if (pairs_ != nullptr) pairs_->push_back(AreaPair{before, now});
          compare_area_name(before, now);
          compare_statements(before, now);
        }
      }
      return;
    }
    OccurrenceIndex<AreaAt> old_areas;
    for (std::size_t d = 0; d < old_.divisions.size(); ++d) {
      for (std::size_t a = 0; a < old_.divisions[d].areas.size(); ++a) {
        old_areas.add(area_key(old_, AreaAt{d, a}), AreaAt{d, a});
      }
    }
    for (std::size_t d = 0; d < composed_.divisions.size(); ++d) {
      std::vector<AreaAt> paired_new;
      std::vector<std::size_t> old_lines;
      for (std::size_t a = 0; a < composed_.divisions[d].areas.size(); ++a) {
        const AreaAt now{d, a};
        AreaAt before;
        if (old_areas.take(area_key(composed_, now), before)) {
          if (pairs_ != nullptr) pairs_->push_back(AreaPair{before, now});
          compare_area_name(before, now);
          compare_statements(before, now);
          paired_new.push_back(now);
          // The old line serves as the rank, not the index in the division: where the old file has
          // a division name twice, partners can come from both, and their indexes would not
          // compare.
          old_lines.push_back(
              static_cast<std::size_t>(old_.divisions[before.division].areas[before.area].line));
          continue;
        }
        add(ChangeKind::kAreaAdded, 0, area_label(composed_, now) + " added",
            definition_source(area_place(now), nullptr, "the definition of its division"));
        changes_.back().new_line = composed_.divisions[d].areas[a].line;
      }
      // Maximus lists a division's areas in file order.
      const std::vector<bool> kept = kept_in_order(old_lines);
      for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i]) continue;
        add(ChangeKind::kAreaChanged, static_cast<int>(old_lines[i]),
            area_label(composed_, paired_new[i]) + " moves to another place in its division",
            definition_source(area_place(paired_new[i]), nullptr,
                              "the definition of its division"));
      }
    }
    // Has to wait until all composed divisions are through, since a later one may still take an
    // old area.
    old_areas.for_each_left([this](const AreaAt& gone) {
      add(ChangeKind::kAreaRemoved, old_.divisions[gone.division].areas[gone.area].line,
          area_label(old_, gone) + " removed");
    });
  }

  // An Include the run keeps is no change: what the file holds is the
  // sysop's. One it drops loses all the file holds.
  void compare_includes() {
    // One flag per composed Include, set when an old one pairs with it; those still false at the
    // end are new.
    std::vector<bool> kept(composed_.includes.size(), false);
    // The composed Includes of each name, in order, and the next to pair.
    struct Named {
      std::vector<std::size_t> at;
      std::size_t next = 0;
    };
    std::unordered_map<std::string_view, Named> by_name;
    // The keys are views of the names in composed_, which stays unchanged while the map lives.
    for (std::size_t n = 0; n < kept.size(); ++n) by_name[composed_.includes[n].name].at.push_back(n);
    for (const maximus::CtlInclude& before : old_.includes) {
      const auto named = by_name.find(before.name);
      // Each old Include uses up one composed Include of the same name. If a name stands three
      // times in the old file and twice in the composed one, the first two pair and the third is
      // dropped.
      const bool found = named != by_name.end() && named->second.next < named->second.at.size();
      if (found) kept[named->second.at[named->second.next++]] = true;
      if (!found) {
        add(ChangeKind::kIncludeDropped, before.line,
            std::string(maximus::kIncludeStatement) + " " + quoted(before.name) +
                " dropped: the divisions and areas it brings in are lost with it");
      }
    }
    for (std::size_t n = 0; n < kept.size(); ++n) {
      if (kept[n]) continue;
      add(ChangeKind::kIncludeAdded, 0,
          std::string(maximus::kIncludeStatement) + " " + quoted(composed_.includes[n].name) +
              " added",
          Source{composed_line_of_include(n), "its INCLUDE line"});
    }
  }

  // The INCLUDE line of tolvane.cfg that wrote the composed Include n.
  int composed_line_of_include(std::size_t n) const {
    const std::vector<int>& lines = tracer_.include_lines();
    // 0 if no line is known for n; the entry then names its cause without a line number.
    return n < lines.size() ? lines[n] : 0;
  }

  // Letter case is kept: users see the name as written.
  void compare_area_name(const AreaAt& before, const AreaAt& now) {
    const maximus::CtlArea& old_area = old_.divisions[before.division].areas[before.area];
    const maximus::CtlArea& new_area = composed_.divisions[now.division].areas[now.area];
    // Pairing may match names that are spelled differently, so paired areas can still differ here.
    if (old_area.name == new_area.name) return;
    CtlPlace place;
    place.division = now.division;
    place.area = now.area;
    place.on_area_name = true;
    add(ChangeKind::kAreaChanged, old_area.line,
        area_label(composed_, now) + ": name " + quoted(old_area.name) + " becomes " +
            quoted(new_area.name),
        tracer_.source_of(place), ChangeWeight::kPlace);
  }

  // Most areas are written again as they stand, line ends aside.
  static bool same_text(const maximus::CtlArea& old_area, const maximus::CtlArea& new_area) {
    return old_area.whole == new_area.whole;
  }

  void compare_statements(const AreaAt& before, const AreaAt& now) {
    const maximus::CtlArea& old_area = old_.divisions[before.division].areas[before.area];
    const maximus::CtlArea& new_area = composed_.divisions[now.division].areas[now.area];
    // Spares compiling both areas, which would give equal values for equal text.
    if (same_text(old_area, new_area)) return;
    const maximus::CompiledArea old_stored = maximus::compile_area(old_area, host_);
    const maximus::CompiledArea new_stored = maximus::compile_area(new_area, host_);
    AreaComparison comparison{*this, now, old_area, {}};
    // In the order an area's changes are told.
    using maximus::Slot;
    static constexpr Slot kToldOrder[] = {
        Slot::kTag,       Slot::kPath,       Slot::kAcs,       Slot::kDesc,
        Slot::kOrigin,    Slot::kOwner,      Slot::kMenuName,  Slot::kBarricade,
        Slot::kAttachPath, Slot::kStyle,     Slot::kRenumMax,  Slot::kRenumDays};
    // Keeps the list in step with the slots: a new one fails the build here instead of going
    // uncompared. The name is left out because compare_area_name deals with it.
    static_assert(std::size(kToldOrder) == maximus::kSlotCount - 1, "every value but the name");
    for (const Slot slot : kToldOrder) {
      comparison.compare(old_stored[slot], new_stored[slot], maximus::default_value(slot));
    }
    compare_lists(comparison, old_stored.overrides, new_stored.overrides);
  }

  // The changes of one area, told by its label, made at its first change.
  struct AreaComparison {
    // Borrowed, like old_area below: the object lives no longer than the compare_statements call
    // that makes it.
    ChangeFinder& finder;
    AreaAt now;
    const maximus::CtlArea& old_area;
    std::string label_text;

    const std::string& label() {
      // Making the label compiles the area once more, so it waits for the first change; an area
      // whose text differs but whose values agree never needs it.
      if (label_text.empty()) label_text = finder.area_label(finder.composed_, now);
      return label_text;
    }

    Source source_of(const maximus::StoredValue& value) const {
      CtlPlace place;
      place.division = now.division;
      place.area = now.area;
      // Tells the tracer which statement of the area is meant, where the division and area alone
      // would not.
      place.statement_text = value.text;
      return finder.tracer_.source_of(place);
    }

    // A value left at what the compiler stores without it is no change.
    void compare(const maximus::StoredValue& old_value, const maximus::StoredValue& new_value,
                 const std::string& unset) {
      if (old_value.given && new_value.given) {
        if (old_value.value != new_value.value) becomes(old_value, new_value);
      } else if (new_value.given) {
        if (new_value.value != unset) added(new_value);
      } else if (old_value.given && old_value.value != unset) {
        removed(old_value);
      }
    }

    void added(const maximus::StoredValue& value) {
      // The new value has no line in the old file, so the entry stands at the line of the old
      // area.
      finder.add(ChangeKind::kAreaChanged, old_area.line,
                 label() + ": " + std::string(value.keyword) + " " + quoted(value.shown) +
                     " added",
                 source_of(value), weight_of(is_access(value)));
    }

    void removed(const maximus::StoredValue& value) {
      finder.add(ChangeKind::kAreaChanged, value.line,
                 label() + ": " + std::string(value.keyword) + " " + quoted(value.shown) +
                     " removed",
                 left_out_by(value), weight_of(is_access(value)));
    }

    // What leaves a value out: a notag or noorigin line, else nothing.
    Source left_out_by(const maximus::StoredValue& value) const {
      const bool tag = value.given_by == maximus::Statement::kTag;
      if (tag || value.given_by == maximus::Statement::kOrigin) {
        CtlPlace place;
        place.division = now.division;
        place.area = now.area;
        Source source = finder.tracer_.left_out_by(
            place, tag ? maximus::EntryStatements::kTag : maximus::EntryStatements::kOrigin);
        // An empty subject means the tracer found no such line, and the general answer below is
        // used.
        if (!source.subject.empty()) return source;
      }
      return Source{0, "nothing in " + platform::with_controls_shown(finder.config_name()) +
                           " gives it now"};
    }

    void becomes(const maximus::StoredValue& old_value, const maximus::StoredValue& new_value) {
      finder.add(ChangeKind::kAreaChanged, old_value.line,
                 label() + ": " + std::string(new_value.keyword) + " " +
                     quoted(old_value.shown) + " becomes " + quoted(new_value.shown) +
                     blanks_note(old_value.shown, new_value.shown),
                 source_of(new_value),
                 finder.weight_of(rule_of(old_value), rule_of(new_value), old_value.shown,
                                  new_value.shown, is_access(new_value)));
      if (new_value.given_by == maximus::Statement::kStyle) {
        // Must follow the add directly, as it completes the entry just appended.
        finder.changes_.back().words = words_apart(old_value.value, new_value.value);
      }
    }

    // How many words one of two stored values holds that the other lacks.
    static std::size_t words_apart(const std::string& a, const std::string& b) {
      const std::vector<std::string> first = maximus::split_blanks(a);
      const std::vector<std::string> second = maximus::split_blanks(b);
      std::size_t apart = 0;
      // Runs once in each direction to count both sides: 'a b c' against 'a c d' gives 2, for b
      // and d.
      for (const auto& [one, other] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
        for (const std::string& word : *one) {
          if (std::find(other->begin(), other->end(), word) == other->end()) ++apart;
        }
      }
      // The values are known to differ, so at least 1 is told: 'a b' against 'b a' has no word
      // apart, but is still a change.
      return std::max<std::size_t>(apart, 1);
    }

    // The rule a value of access holds: an ACS whole, an Override's third word.
    static std::string_view rule_of(const maximus::StoredValue& value) {
      return value.given_by == maximus::Statement::kOverride ? maximus::override_rule(value.shown)
                                                         : std::string_view(value.shown);
    }

    // Who may see or use the area: ACS, and Override's rules.
    static bool is_access(const maximus::StoredValue& value) {
      return value.given_by == maximus::Statement::kAcs ||
             value.given_by == maximus::Statement::kOverride;
    }
  };

  // Lists keep their order: what stands alike at either end is kept, and
  // of the rest as many pair as both have.
  static void compare_lists(AreaComparison& comparison,
                            const std::vector<maximus::StoredValue>& old_list,
                            const std::vector<maximus::StoredValue>& new_list) {
    // The pairing holds indexes, the first of a pair into old_list and the second into new_list.
    // Changed entries are told first, then removed and added ones.
    const ListPairing pairing = pair_lists(old_list, new_list);
    for (const auto& [o, n] : pairing.becomes) comparison.becomes(old_list[o], new_list[n]);
    for (const std::size_t o : pairing.removed) comparison.removed(old_list[o]);
    for (const std::size_t n : pairing.added) comparison.added(new_list[n]);
  }

  const std::string& config_name() const { return composition_.config_name; }

  const Composition& composition_;
  const maximus::CtlFile& composed_;
  const maximus::CtlFile& old_;
  // Indexed like composed_.divisions; compare_divisions and area_key both pair through it.
  const std::vector<std::size_t> composed_keys_;  // per composed division: its old key, or kNone
  const Tracer tracer_;
  const maximus::Host host_;
  // May be null when the caller does not want the pairs. Pairs are appended, so what the vector
  // already holds stays in it.
  std::vector<AreaPair>* pairs_;
  const maximus::AccessClasses* classes_;
  std::vector<Change> changes_;
};

}  // namespace

// The finder lives for this call alone, and the result holds its own texts, so it does not depend
// on the finder afterwards.
std::vector<Change> find_changes(const Composition& composition, const maximus::CtlFile& composed,
                                 const maximus::CtlFile& old, maximus::Host host,
                                 std::vector<AreaPair>* pairs,
                                 const maximus::AccessClasses* classes,
                                 const core::ExpandedCtl* composed_expansion) {
  return ChangeFinder(composition, composed, old, host, pairs, classes, composed_expansion).run();
}


std::optional<Change> line_end_change(const maximus::CtlFile& old, const maximus::CtlFile& composed,
                                      platform::PathRules rules) {
  // Only a falling count is told: 40 old CR LF lines against 0 composed give the change, 3 against
  // 3 give none, nor does a file that had none. With path rules other than POSIX, line ends are
  // not reported at all.
  if (rules != platform::PathRules::kPosix || old.cr_lf_lines <= composed.cr_lf_lines) {
    return std::nullopt;
  }
  return Change{ChangeKind::kLineEnds, old.first_cr_lf_line,
                "line ends: CR LF become LF, as Maximus for UNIX needs them: it stored every "
                "value of this file with the CR in front of its line's LF (every line is "
                "rewritten)",
                0, ""};
}


}  // namespace tolvane::preview
