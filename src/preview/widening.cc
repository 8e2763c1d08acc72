#include "preview/widening.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <string>
#include <utility>

#include "maximus/compiled_area.h"
#include "maximus/ctl_syntax.h"
#include "platform/host_path.h"
#include "preview/change_report.h"

namespace tolvane::preview {
namespace {

using maximus::AccessFormula;
using maximus::AccessRule;
using maximus::AccessTerm;
using maximus::CompiledArea;
using maximus::Slot;

// An Override line as Maximus applies it: its menu and option type
// (letter case aside), its rule, and the option letter it keeps to, if any.
struct OverrideLine {
  std::string menu;
  std::string option;
  std::string letter;
  const AccessRule* rule = nullptr;
  std::string value;  // as stored, to be compared
  std::string shown;  // in the file's own words
  int line = 0;
};

// An area as Maximus stores it, kept to what decides who may do what in it:
// files of hundreds of thousands of areas are judged whole. Rules are
// shared by text.
struct StoredArea {
  const maximus::CtlFile* file = nullptr;
  AreaAt at;
  std::string base;
  const AccessRule* rule = nullptr;
  bool read_only = false;
  bool barricaded = false;
  std::string barricade;  // shown, where it has one
  // The lines that give its ACS, Style and Barricade; its MsgArea line where none does.
  int acs_line = 0, style_line = 0, barricade_line = 0;
  std::vector<OverrideLine> overrides;
};

// A menu option an Override may decide: its menu and type, and its letter
// (empty: a letter no Override line of the base names).
struct Option {
  std::string menu;
  std::string option;
  std::string letter;
};

// What a user may do on a base: enter it, write in it, enter without a
// Barricade's password, use an option. For an option decided by the
// menu's own rule, menu_lets tells whether that rule lets the user in.
struct Right {
  enum class Kind { kEnter, kWrite, kEnterFreely, kOption };
  Kind kind = Kind::kEnter;
  Option option;
  bool menu_lets = false;
};

// The Override line that decides option in area: the compiler stores the
// lines last first, and Maximus takes the first that fits.
const OverrideLine* deciding(const StoredArea& area, const Option& option) {
  for (auto line = area.overrides.rbegin(); line != area.overrides.rend(); ++line) {
    if (line->menu == option.menu && line->option == option.option &&
        (line->letter.empty() || line->letter == option.letter)) {
      return &*line;
    }
  }
  return nullptr;
}

// Who has right in area: all the rules of the term let him in; none where
// the area grants it to no one.
std::optional<AccessTerm> term_of(const StoredArea& area, const Right& right) {
  switch (right.kind) {
    case Right::Kind::kEnter: return AccessTerm{area.rule};
    case Right::Kind::kWrite:
      if (area.read_only) return std::nullopt;
      return AccessTerm{area.rule};
    case Right::Kind::kEnterFreely:
      if (area.barricaded) return std::nullopt;
      return AccessTerm{area.rule};
    case Right::Kind::kOption:
      if (const OverrideLine* line = deciding(area, right.option)) {
        return AccessTerm{area.rule, line->rule};
      }
      if (!right.menu_lets) return std::nullopt;
      return AccessTerm{area.rule};
  }
  return std::nullopt;
}

bool has_right(const StoredArea& area, const Right& right, const maximus::AccessUser& user) {
  const std::optional<AccessTerm> term = term_of(area, right);
  return term && std::all_of(term->begin(), term->end(), [&](const AccessRule* rule) {
           return maximus::lets_in(*rule, user);
         });
}

AccessFormula formula_of(const std::vector<const StoredArea*>& areas, const Right& right) {
  AccessFormula formula;
  for (const StoredArea* area : areas) {
    if (std::optional<AccessTerm> term = term_of(*area, right)) formula.push_back(std::move(*term));
  }
  return formula;
}

class WideningFinder {
 public:
  WideningFinder(const StoredFile& old, const StoredFile& composed,
                 const maximus::AccessClasses& classes, maximus::Host host,
                 maximus::GainBudget& budget)
      : old_(old.ctl), composed_(composed.ctl), old_expansion_(old.expansion),
        composed_expansion_(composed.expansion), classes_(classes), host_(host),
        budget_(budget) {}

  Widenings run(const std::vector<AreaPair>& pairs) {
    // The pair of each area of the composed file, by its place.
    std::vector<std::vector<const AreaPair*>> by_new(composed_.divisions.size());
    for (std::size_t d = 0; d < by_new.size(); ++d) {
      by_new[d].assign(composed_.divisions[d].areas.size(), nullptr);
    }
    for (const AreaPair& pair : pairs) by_new[pair.new_area.division][pair.new_area.area] = &pair;
    // An area written again as it stood (an area of an included file both
    // keep among them) changes nothing a base allows.
    std::vector<AreaAt> touched;
    std::vector<AreaAt> unchanged;
    for (std::size_t d = 0; d < composed_.divisions.size(); ++d) {
      for (std::size_t a = 0; a < composed_.divisions[d].areas.size(); ++a) {
        const AreaPair* pair = by_new[d][a];
        if (pair != nullptr && old_area(pair->old_area).whole == composed_.divisions[d].areas[a].whole) {
          unchanged.push_back(pair->old_area);
        } else {
          touched.push_back(AreaAt{d, a});
        }
      }
    }
    if (touched.empty()) return {};
    store_old_areas();
    std::map<std::string, std::vector<const StoredArea*>> new_on_base;
    std::vector<StoredArea> stored_new;
    stored_new.reserve(touched.size());
    for (const AreaAt& at : touched) stored_new.push_back(store(composed_, at));
    for (const StoredArea& area : stored_new) new_on_base[area.base].push_back(&area);
    for (const AreaAt& at : unchanged) {
      const StoredArea& same = *old_at_[at.division][at.area];
      new_on_base[same.base].push_back(&same);
    }
    for (const StoredArea& area : stored_new) {
      if (const AreaPair* pair = by_new[area.at.division][area.at.area]) {
        paired_old_[&area] = old_at_[pair->old_area.division][pair->old_area.area];
      }
    }
    std::set<std::string> bases_seen;
    for (const StoredArea& area : stored_new) {
      if (!bases_seen.insert(area.base).second) continue;
      const auto old_found = old_on_base_.find(area.base);
      if (old_found == old_on_base_.end()) continue;  // a base the old file did not open
      compare_base(old_found->second, new_on_base[area.base]);
      if (budget_.exhausted()) return Widenings{{}, false};
    }
    std::stable_sort(widenings_.begin(), widenings_.end(), [](const Change& a, const Change& b) {
      return std::make_pair(a.file, a.line) < std::make_pair(b.file, b.line);
    });
    return Widenings{std::move(widenings_), true};
  }

 private:
  const maximus::CtlArea& old_area(const AreaAt& at) const {
    return old_.divisions[at.division].areas[at.area];
  }

  const AccessRule* rule_of(const std::string& text) {
    const auto known = rules_.find(text);
    if (known != rules_.end()) return &known->second;
    return &rules_.emplace(text, maximus::read_access_rule(text, classes_)).first->second;
  }

  StoredArea store(const maximus::CtlFile& file, const AreaAt& at) {
    StoredArea area;
    area.file = &file;
    area.at = at;
    const CompiledArea stored = maximus::compile_area(file.divisions[at.division].areas[at.area], host_);
    area.base = maximus::base_key(stored, host_);
    area.rule = rule_of(stored[Slot::kAcs].value);
    area.read_only = stored.style.has(maximus::StyleFlag::kReadOnly);
    const maximus::StoredValue& barricade = stored[Slot::kBarricade];
    area.barricaded = barricade.given && !barricade.value.empty();
    if (area.barricaded) area.barricade = barricade.shown;
    const int own_line = file.divisions[at.division].areas[at.area].line;
    const auto line_of = [&](Slot slot) { return stored[slot].given ? stored[slot].line : own_line; };
    area.acs_line = line_of(Slot::kAcs);
    area.style_line = line_of(Slot::kStyle);
    area.barricade_line = line_of(Slot::kBarricade);
    for (const maximus::StoredValue& value : stored.overrides) {
      const std::vector<std::string> words = maximus::split_blanks(value.value);
      // The compiler takes no line of another form.
      if (words.size() < 3 || words.size() > 4 || (words.size() == 4 && words[3].size() != 1)) {
        continue;
      }
      area.overrides.push_back(OverrideLine{maximus::upper_case(words[0]),
                                            maximus::upper_case(words[1]),
                                            words.size() == 4 ? words[3] : "", rule_of(words[2]),
                                            value.value, value.shown, value.line});
    }
    return area;
  }

  // The base in a sysop's words, for a widening told.
  std::string base_shown(const StoredArea& area) const {
    return maximus::base_shown(
        maximus::compile_area(area.file->divisions[area.at.division].areas[area.at.area], host_));
  }

  void store_old_areas() {
    std::size_t count = 0;
    for (const maximus::CtlDivision& division : old_.divisions) count += division.areas.size();
    // Reserved whole, so that the pointers taken stay valid.
    old_areas_.reserve(count);
    old_at_.resize(old_.divisions.size());
    for (std::size_t d = 0; d < old_.divisions.size(); ++d) {
      for (std::size_t a = 0; a < old_.divisions[d].areas.size(); ++a) {
        const StoredArea& area = old_areas_.emplace_back(store(old_, AreaAt{d, a}));
        old_at_[d].push_back(&area);
        old_on_base_[area.base].push_back(&area);
      }
    }
  }

  // The file an area's entry stands in, where it is an included one.
  std::string included_file_of(const StoredArea& area) const {
    const core::ExpandedCtl* expansion = area.file == &old_ ? old_expansion_ : composed_expansion_;
    if (expansion == nullptr) return "";
    const int line = area.file->divisions[area.at.division].areas[area.at.area].line;
    const core::IncludedCtl* file = expansion->piece_of(line).file;
    return file == nullptr ? "" : platform::display_path(file->path);
  }

  std::string label_of(const StoredArea& area) const {
    std::string label = area_label(*area.file, area.at, host_);
    const std::string included = included_file_of(area);
    if (!included.empty()) label += " in " + included;
    return label;
  }

  // A widening at line of the old file's text (told at its own file's
  // line later).
  void widen(int line, std::string text) {
    widenings_.push_back(
        Change{ChangeKind::kWidening, line, std::move(text), 0, "", ChangeWeight::kAccess});
  }

  // Who the area lets in, as a gain over nobody.
  std::string entrants_of(const StoredArea& area) const {
    const std::optional<maximus::Gain> gain = maximus::who_gains({}, {area.rule});
    return gain ? maximus::gain_in_words(*gain, classes_) : "no user";
  }

  std::optional<maximus::Gain> gain_of(const std::vector<const StoredArea*>& before,
                                       const std::vector<const StoredArea*>& now,
                                       const Right& right) {
    if (budget_.exhausted()) return std::nullopt;
    return maximus::decide_gain(formula_of(before, right), formula_of(now, right), budget_).gain;
  }

  // The old area area was, where it stood on the same base.
  const StoredArea* was_here(const StoredArea& area) const {
    const auto paired = paired_old_.find(&area);
    return paired != paired_old_.end() && paired->second->base == area.base ? paired->second
                                                                            : nullptr;
  }

  // The old area that answers for what area now grants the user: the one
  // it was, else the first old one on the base that let him in, else the
  // base's first.
  const StoredArea& counterpart(const StoredArea& area,
                                const std::vector<const StoredArea*>& before,
                                const maximus::AccessUser& user) const {
    if (const StoredArea* was = was_here(area)) return *was;
    for (const StoredArea* old : before) {
      if (maximus::lets_in(*old->rule, user)) return *old;
    }
    return *before.front();
  }

  void compare_base(const std::vector<const StoredArea*>& before,
                    const std::vector<const StoredArea*>& now) {
    const Right enter;
    if (const auto gain = gain_of(before, now, enter)) {
      const StoredArea& opening = first_granting(now, enter, gain->user);
      const StoredArea* was = was_here(opening);
      const StoredArea& old = was != nullptr ? *was : *before.front();
      widen(old.acs_line,
            label_of(opening) + ": " + maximus::gain_in_words(*gain, classes_) +
                " may now enter its base " + base_shown(opening));
    }
    compare_writing(before, now);
    compare_barricades(before, now);
    compare_options(before, now);
  }

  const StoredArea& first_granting(const std::vector<const StoredArea*>& areas, const Right& right,
                                   const maximus::AccessUser& user) const {
    for (const StoredArea* area : areas) {
      if (has_right(*area, right, user)) return *area;
    }
    return *areas.front();
  }

  static bool any(const std::vector<const StoredArea*>& areas, bool StoredArea::*flag) {
    return std::any_of(areas.begin(), areas.end(),
                       [flag](const StoredArea* area) { return area->*flag; });
  }

  // A right a flag of an area withholds: writing where it is ReadOnly,
  // entering without a password where it has a Barricade.
  struct Withheld {
    Right::Kind kind;
    bool StoredArea::*flag;
    int StoredArea::*line;
    // The change of one area that lost the flag, and of the base as a whole.
    std::string (*lost)(const std::string& barricade, const std::string& entrants);
    std::string (*gained)(const std::string& who, const std::string& base);
  };

  void compare_withheld(const std::vector<const StoredArea*>& before,
                        const std::vector<const StoredArea*>& now, const Withheld& withheld) {
    // Where no old area withholds it, the right is entering.
    if (!any(before, withheld.flag)) return;
    Right right;
    right.kind = withheld.kind;
    const auto gain = gain_of(before, now, right);
    if (!gain) return;
    const StoredArea& opening = first_granting(now, right, gain->user);
    const StoredArea& old = counterpart(opening, before, gain->user);
    if (&old == was_here(opening) && old.*withheld.flag) {
      widen(old.*withheld.line,
            label_of(opening) + ": " + withheld.lost(old.barricade, entrants_of(opening)));
      return;
    }
    widen(old.*withheld.line,
          label_of(opening) + ": " +
              withheld.gained(maximus::gain_in_words(*gain, classes_), base_shown(opening)));
  }

  void compare_writing(const std::vector<const StoredArea*>& before,
                       const std::vector<const StoredArea*>& now) {
    compare_withheld(before, now,
                     Withheld{Right::Kind::kWrite, &StoredArea::read_only, &StoredArea::style_line,
                              [](const std::string&, const std::string& entrants) {
                                return "ReadOnly removed: " + entrants + " may now write in it";
                              },
                              [](const std::string& who, const std::string& base) {
                                return who + " may now write on its base " + base +
                                       ", which ReadOnly kept them from";
                              }});
  }

  void compare_barricades(const std::vector<const StoredArea*>& before,
                          const std::vector<const StoredArea*>& now) {
    compare_withheld(before, now,
                     Withheld{Right::Kind::kEnterFreely, &StoredArea::barricaded,
                              &StoredArea::barricade_line,
                              [](const std::string& barricade, const std::string& entrants) {
                                return "Barricade " + quoted(barricade) + " removed: " + entrants +
                                       " enter without its password";
                              },
                              [](const std::string& who, const std::string& base) {
                                return who + " may now enter its base " + base +
                                       " without the password of a Barricade";
                              }});
  }

  // The options the Override lines of the base name, each letter they name
  // and one they do not.
  static std::vector<Option> options_of(const std::vector<const StoredArea*>& before,
                                        const std::vector<const StoredArea*>& now) {
    std::map<std::pair<std::string, std::string>, std::set<std::string>> letters;
    for (const std::vector<const StoredArea*>* side : {&before, &now}) {
      for (const StoredArea* area : *side) {
        for (const OverrideLine& line : area->overrides) {
          letters[{line.menu, line.option}].insert(line.letter);
        }
      }
    }
    std::vector<Option> options;
    for (const auto& [key, named] : letters) {
      std::set<std::string> each = named;
      each.insert("");
      for (const std::string& letter : each) options.push_back(Option{key.first, key.second, letter});
    }
    return options;
  }

  void compare_options(const std::vector<const StoredArea*>& before,
                       const std::vector<const StoredArea*>& now) {
    for (const Option& option : options_of(before, now)) {
      for (const bool menu_lets : {false, true}) {
        Right use;
        use.kind = Right::Kind::kOption;
        use.option = option;
        use.menu_lets = menu_lets;
        const auto gain = gain_of(before, now, use);
        if (!gain) continue;
        tell_option_gain(before, now, use, *gain);
        break;
      }
    }
  }

  void tell_option_gain(const std::vector<const StoredArea*>& before,
                        const std::vector<const StoredArea*>& now, const Right& use,
                        const maximus::Gain& gain) {
    const StoredArea& opening = first_granting(now, use, gain.user);
    const StoredArea& old = counterpart(opening, before, gain.user);
    const OverrideLine* was = deciding(old, use.option);
    const OverrideLine* is = deciding(opening, use.option);
    const std::string label = label_of(opening);
    const std::string who = maximus::gain_in_words(gain, classes_);
    if (was != nullptr && is != nullptr) {
      widen(was->line,
            label + ": Override " + quoted(was->shown) + " becomes " + quoted(is->shown) + ": " +
                who + " pass it now");
    } else if (was != nullptr) {
      const bool removed =
          std::none_of(opening.overrides.begin(), opening.overrides.end(),
                       [&](const OverrideLine& line) { return line.value == was->value; });
      widen(was->line,
            label + ": Override " + quoted(was->shown) +
                (removed ? " removed: " + entrants_of(opening) + " are no longer held to it"
                         : " no longer decides it: " + entrants_of(opening) +
                               " are held to the menu's own rule, which is not read here"));
    } else if (is != nullptr) {
      widen(old.file->divisions[old.at.division].areas[old.at.area].line,
            label + ": Override " + quoted(is->shown) + " added: " + who +
                " pass it, where the menu's own rule decided (it is not read here)");
    }
  }

  const maximus::CtlFile& old_;
  const maximus::CtlFile& composed_;
  const core::ExpandedCtl* old_expansion_;
  const core::ExpandedCtl* composed_expansion_;
  const maximus::AccessClasses& classes_;
  const maximus::Host host_;
  maximus::GainBudget& budget_;
  std::unordered_map<std::string, AccessRule> rules_;  // by text; nodes stay where they are
  std::vector<StoredArea> old_areas_;
  std::vector<std::vector<const StoredArea*>> old_at_;  // by place
  std::map<std::string, std::vector<const StoredArea*>> old_on_base_;
  std::map<const StoredArea*, const StoredArea*> paired_old_;
  std::vector<Change> widenings_;
};

}  // namespace

Widenings find_widenings(const StoredFile& old, const StoredFile& composed,
                         const std::vector<AreaPair>& pairs, const maximus::AccessClasses& classes,
                         maximus::Host host, maximus::GainBudget& budget) {
  return WideningFinder(old, composed, classes, host, budget).run(pairs);
}

}  // namespace tolvane::preview
