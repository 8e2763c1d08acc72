/*
 * Finds what the new msgarea.ctl lets users do that they could not do with the old one, and
 * reports each case at a line of the old file. Areas are first parted into those whose text is
 * unchanged and those that are touched. Touched areas and all old ones are then turned into their
 * stored form and grouped by message base. Entry is judged for a base as a whole, over all areas
 * that open it, while ReadOnly, Barricade and Override are judged between the old and new form of
 * one area.
 */
#include "preview/widening.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "maximus/access_gain.h"
#include "maximus/compiled_area.h"
#include "maximus/ctl_syntax.h"

namespace tolvane::preview {
namespace {

using maximus::AccessRule;
using maximus::CompiledArea;
using maximus::Slot;

// An area as Maximus stores it, with the rule that lets users in.
struct StoredArea {
  AreaAt at;
  // Points into the file's own areas, so that file must outlive this.
  const maximus::CtlArea* area = nullptr;
  CompiledArea stored;
  std::string base;
  AccessRule rule;
};

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The line of a statement where the area gives it, else of its MsgArea line.
int line_of(const StoredArea& area, Slot slot) {
  const maximus::StoredValue& value = area.stored[slot];
  return value.given ? value.line : area.area->line;
}

// Serves one run: the lists fill up as it goes and the result is moved out at the end. The files
// and classes are held by reference and must outlive it.
class WideningFinder {
 public:
  WideningFinder(const maximus::CtlFile& old, const maximus::CtlFile& composed,
                 const maximus::AccessClasses& classes, maximus::Host host)
      : old_(old), composed_(composed), classes_(classes), host_(host) {}

  std::vector<Change> run(const std::vector<AreaPair>& pairs) {
    // An area written again as it stood changes nothing a base allows.
    std::map<std::pair<std::size_t, std::size_t>, const AreaPair*> by_new;
    // Keyed by the area's place in the new file, since the loops below walk that file.
    for (const AreaPair& pair : pairs) by_new[{pair.new_area.division, pair.new_area.area}] = &pair;
    std::vector<AreaAt> touched;
    std::vector<const AreaPair*> untouched;
    for (std::size_t d = 0; d < composed_.divisions.size(); ++d) {
      for (std::size_t a = 0; a < composed_.divisions[d].areas.size(); ++a) {
        const auto found = by_new.find({d, a});
        if (found != by_new.end() &&
            old_area(*found->second).whole == new_area(found->second->new_area).whole) {
          untouched.push_back(found->second);
        } else {
          touched.push_back(AreaAt{d, a});
        }
      }
    }
    // Areas that were merely removed leave this empty as well, as the loops see the new file
    // alone. Returning here saves storing the old areas.
    if (touched.empty()) return {};
    // Must come before the first old_stored call, which looks up what is filled in here.
    store_old_areas();
    std::map<std::string, std::vector<const StoredArea*>> new_on_base;
    std::vector<StoredArea> stored_new;
    stored_new.reserve(touched.size());
    for (const AreaAt& at : touched) stored_new.push_back(store(composed_, at));
    // Pointers are taken once the vector is full, so no growth can move the areas they point to.
    for (const StoredArea& area : stored_new) new_on_base[area.base].push_back(&area);
    for (const AreaPair* pair : untouched) {
      const StoredArea& same = old_stored(*pair);
      // These count among the areas that open a base now, but go in behind the touched ones. The
      // first area of each base compared below is thus a touched one, whose place is in the new
      // file; an untouched one carries its place in the old file.
      new_on_base[same.base].push_back(&same);
    }
    std::vector<std::string> bases_seen;
    for (const StoredArea& area : stored_new) {
      if (std::find(bases_seen.begin(), bases_seen.end(), area.base) != bases_seen.end()) continue;
      bases_seen.push_back(area.base);
      // Reached once per base, and for bases with a touched area alone; the others have the same
      // rules as before, or fewer.
      compare_base(area.base, new_on_base[area.base], by_new);
    }
    for (const StoredArea& area : stored_new) {
      const auto found = by_new.find({area.at.division, area.at.area});
      // An area without an old counterpart has no setting to lose; its entry rule has been weighed
      // with its base above.
      if (found == by_new.end()) continue;
      compare_area(old_stored(*found->second), area);
    }
    // A stable sort keeps the order of finding within a line: entry to the base first, then what
    // the area itself gave up.
    std::stable_sort(widenings_.begin(), widenings_.end(),
                     [](const Change& a, const Change& b) { return a.line < b.line; });
    return std::move(widenings_);
  }

 private:
  const maximus::CtlArea& old_area(const AreaPair& pair) const {
    return old_.divisions[pair.old_area.division].areas[pair.old_area.area];
  }
  const maximus::CtlArea& new_area(const AreaAt& at) const {
    return composed_.divisions[at.division].areas[at.area];
  }

  const StoredArea& old_stored(const AreaPair& pair) const {
    return *old_by_at_.at({pair.old_area.division, pair.old_area.area});
  }

  StoredArea store(const maximus::CtlFile& file, const AreaAt& at) const {
    StoredArea area;
    area.at = at;
    area.area = &file.divisions[at.division].areas[at.area];
    // The base key and the access rule below are both read from this stored form, so it has to be
    // made first.
    area.stored = maximus::compile_area(*area.area, host_);
    area.base = maximus::base_key(area.stored, host_);
    area.rule = maximus::read_access_rule(area.stored[Slot::kAcs].value, classes_);
    return area;
  }

  void store_old_areas() {
    for (std::size_t d = 0; d < old_.divisions.size(); ++d) {
      for (std::size_t a = 0; a < old_.divisions[d].areas.size(); ++a) {
        old_areas_.push_back(store(old_, AreaAt{d, a}));
      }
    }
    // A second loop, as adding to the vector may move its elements and the maps keep pointers to
    // them.
    for (const StoredArea& area : old_areas_) {
      old_by_at_[{area.at.division, area.at.area}] = &area;
      old_on_base_[area.base].push_back(&area);
    }
  }

  void widen(int line, std::string text) {
    widenings_.push_back(Change{ChangeKind::kWidening, line, std::move(text), 0, "",
                                ChangeWeight::kAccess});
  }

  // Who the area lets in, as a gain over nobody.
  std::string entrants_of(const StoredArea& area) const {
    const std::optional<maximus::Gain> gain = maximus::who_gains({}, {&area.rule});
    return gain ? maximus::gain_in_words(*gain, classes_) : "no user";
  }

  // Sets the rules of all old areas on the base against those of all new ones. If two areas open
  // one base, with Sysop and Normal, and the first turns to Normal too, nobody gains: Normal users
  // could already enter through the second.
  void compare_base(const std::string& base, const std::vector<const StoredArea*>& now,
                    const std::map<std::pair<std::size_t, std::size_t>, const AreaPair*>& by_new) {
    const auto old_found = old_on_base_.find(base);
    if (old_found == old_on_base_.end()) return;  // a base the old file did not open
    std::vector<const AccessRule*> before, after;
    for (const StoredArea* area : old_found->second) before.push_back(&area->rule);
    for (const StoredArea* area : now) after.push_back(&area->rule);
    const std::optional<maximus::Gain> gain = maximus::who_gains(before, after);
    if (!gain) return;
    // The area that lets the user in, and the old line that answers for it:
    // its own where both files hold it, else the base's first.
    const StoredArea* opening = now.front();
    for (const StoredArea* area : now) {
      if (maximus::lets_in(area->rule, gain->user)) {
        opening = area;
        break;
      }
    }
    int line = line_of(*old_found->second.front(), Slot::kAcs);
    const auto pair = by_new.find({opening->at.division, opening->at.area});
    if (pair != by_new.end()) {
      const StoredArea& before_area = old_stored(*pair->second);
      // A paired area may have opened another base before; its old ACS line would then speak of
      // the wrong one, and the first old area of this base answers instead.
      if (before_area.base == base) line = line_of(before_area, Slot::kAcs);
    }
    widen(line, area_label(composed_, opening->at, host_) + ": " +
                    maximus::gain_in_words(*gain, classes_) + " may now enter its base " +
                    maximus::base_shown(opening->stored));
  }

  void compare_area(const StoredArea& before, const StoredArea& now) {
    const std::string label = area_label(composed_, now.at, host_);
    if (maximus::style_holds(before.stored, "ReadOnly") &&
        !maximus::style_holds(now.stored, "ReadOnly")) {
      widen(line_of(before, Slot::kStyle),
            label + ": ReadOnly removed: " + entrants_of(now) + " may now write in it");
    }
    const maximus::StoredValue& barricade = before.stored[Slot::kBarricade];
    // A Barricade with an empty value counts as none, in the old area as in the new. One that is
    // replaced by another value is not reported here.
    if (barricade.given && !barricade.value.empty() &&
        (!now.stored[Slot::kBarricade].given || now.stored[Slot::kBarricade].value.empty())) {
      widen(barricade.line, label + ": Barricade " + quoted(barricade.shown) + " removed: " +
                                entrants_of(now) + " enter without its password");
    }
    // With old lines X, Y, Z and new ones X, W, Z, Y becomes W; with X and Z alone left, Y is
    // removed. Added lines are not looked at.
    const ListPairing overrides = pair_lists(before.stored.overrides, now.stored.overrides);
    for (const std::size_t o : overrides.removed) {
      const maximus::StoredValue& gone = before.stored.overrides[o];
      widen(gone.line, label + ": Override " + quoted(gone.shown) + " removed: " +
                           entrants_of(now) + " are no longer held to it");
    }
    for (const auto& [o, n] : overrides.becomes) {
      const maximus::StoredValue& was = before.stored.overrides[o];
      const maximus::StoredValue& is = now.stored.overrides[n];
      const AccessRule old_rule = maximus::read_access_rule(maximus::override_rule(was.value), classes_);
      const AccessRule new_rule = maximus::read_access_rule(maximus::override_rule(is.value), classes_);
      // Each pair is weighed alone, old rule against new. One that lets in the same users or fewer
      // gives no gain and is passed over.
      const std::optional<maximus::Gain> gain = maximus::who_gains({&old_rule}, {&new_rule});
      if (!gain) continue;
      widen(was.line, label + ": Override " + quoted(was.shown) + " becomes " + quoted(is.shown) +
                          ": " + maximus::gain_in_words(*gain, classes_) + " pass it now");
    }
  }

  const maximus::CtlFile& old_;
  const maximus::CtlFile& composed_;
  const maximus::AccessClasses& classes_;
  const maximus::Host host_;
  std::vector<StoredArea> old_areas_;
  std::map<std::pair<std::size_t, std::size_t>, const StoredArea*> old_by_at_;
  // Areas of a base stand in file order, so the first is the one whose line answers for the base
  // by default.
  std::map<std::string, std::vector<const StoredArea*>> old_on_base_;
  std::vector<Change> widenings_;
};

}  // namespace

// The pairs must come from these same two files, as their indexes are used without a range check.
std::vector<Change> find_widenings(const maximus::CtlFile& old, const maximus::CtlFile& composed,
                                   const std::vector<AreaPair>& pairs,
                                   const maximus::AccessClasses& classes, maximus::Host host) {
  return WideningFinder(old, composed, classes, host).run(pairs);
}

}  // namespace tolvane::preview
