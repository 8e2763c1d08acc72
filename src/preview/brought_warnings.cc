/*
 * Works out which warnings on the composed control file come from what the run adds or alters. The
 * composed file is checked first, and the place of each warning is looked up in Brought, which
 * holds for each composed area its old line, 0 for a new one, or a mark for unchanged text.
 * Warnings on unchanged text fall away. Only if some are left is the old file checked as well, to
 * take out those it draws already. What stays is traced to its cause and worded as a Change.
 */
#include "preview/brought_warnings.h"

#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/tracer.h"
#include "preview/change_report.h"
#include "maximus/ctl_syntax.h"

namespace tolvane::preview {
namespace {

using check::CtlPlace;
using check::Finding;

// What of the composed file a run brings: areas no old area stands for as
// it was, division lines no old one of the name is alike; the old line of
// each, 0 where it is new.
class Brought {
 public:
  Brought(const maximus::CtlFile& composed, const maximus::CtlFile& old,
          const std::vector<AreaPair>& pairs)
      : composed_(composed), old_(old), composed_keys_(maximus::division_keys_in(composed, old)),
        area_lines_(composed.divisions.size()) {
    // Runs backwards so that the lowest index is written last and wins where a name stands twice:
    // with one key at 2 and 5, the map ends up with 2. The body sees size - 1 down to 1, so
    // division 0 gets no entry, and an empty file skips the loop.
    for (std::size_t o = old.divisions.size(); o-- > 1;) {
      first_old_division_[old.divisions[o].name_key] = o;
    }
    for (std::size_t d = 0; d < composed.divisions.size(); ++d) {
      // 0 until a pair says otherwise, so an area that stands in no pair counts as new.
      area_lines_[d].assign(composed.divisions[d].areas.size(), 0);
    }
    for (const AreaPair& pair : pairs) {
      const maximus::CtlArea& before =
          old.divisions[pair.old_area.division].areas[pair.old_area.area];
      const maximus::CtlArea& now =
          composed.divisions[pair.new_area.division].areas[pair.new_area.area];
      area_lines_[pair.new_area.division][pair.new_area.area] =
          before.whole == now.whole ? kUnchanged : before.line;
    }
  }

  // The old line of what place stands on, 0 where it is new; nothing where
  // the run writes it as it stood.
  std::optional<int> old_line_of(const CtlPlace& place) const {
    if (place.on_division && place.area == 0 && place.statement < 0) {
      return division_line(place.division);
    }
    const int line = area_lines_[place.division][place.area];
    if (line == kUnchanged) return std::nullopt;
    return line;
  }

 private:
  static constexpr int kUnchanged = -1;

  // Compares with the first old division of the key, and by the text of the division line alone: a
  // changed area inside it does not make the division count as changed.
  std::optional<int> division_line(std::size_t d) const {
    const auto first = first_old_division_.find(composed_keys_[d]);
    if (first == first_old_division_.end()) return 0;
    const maximus::CtlDivision& before = old_.divisions[first->second];
    if (before.text == composed_.divisions[d].text) return std::nullopt;
    return before.line;
  }

  const maximus::CtlFile& composed_;
  const maximus::CtlFile& old_;
  const std::vector<std::size_t> composed_keys_;  // per composed division: its old key, or kNone
  std::unordered_map<std::size_t, std::size_t> first_old_division_;  // of each old key
  std::vector<std::vector<int>> area_lines_;
};

}  // namespace

std::vector<Change> warnings_brought(const core::Composition& composition,
                                     const StoredFile& stored, const maximus::CtlFile& old,
                                     const std::vector<AreaPair>& pairs,
                                     const check::CheckHost& host) {
  const maximus::CtlFile& composed = stored.ctl;
  const Brought brought(composed, old, pairs);
  std::vector<std::pair<const Finding*, int>> candidates;
  // candidates keeps pointers into this vector, so it has to stay alive and unchanged until the
  // last loop is done.
  const std::vector<Finding> found = check::check_ctl(composed, true, host);
  for (const Finding& finding : found) {
    if (finding.check->severity != check::Severity::kWarning) continue;
    const bool of_entry = finding.place.on_division || finding.place.on_area_name ||
                          finding.place.statement >= 0 || finding.place.statement_text != nullptr;
    if (!of_entry) continue;
    // Asks whether there is a line, not whether it differs from 0: the 0 of a new area passes,
    // while unchanged text gives nullopt and is skipped.
    if (const std::optional<int> line = brought.old_line_of(finding.place)) {
      candidates.emplace_back(&finding, *line);
    }
  }
  if (candidates.empty()) return {};
  // The old file checked alike: what it draws already is no change's.
  std::set<std::pair<std::string, std::string>> drawn;
  for (const Finding& finding : check::check_ctl(old, false, host)) {
    drawn.emplace(finding.check->name, finding.quoted);
  }
  const core::Tracer tracer(composition, composed, stored.expansion);
  std::vector<Change> warnings;
  for (const auto& [finding, line] : candidates) {
    if (drawn.count({finding->check->name, finding->quoted}) > 0) continue;
    const core::Source source = tracer.source_of(finding->place, finding->check->trace);
    const CtlPlace& place = finding->place;
    const std::string of = place.on_division && place.statement < 0 && !place.on_area_name
                               ? "division " + quoted(maximus::shown_name(composed, place.division))
                               : area_label(composed, AreaAt{place.division, place.area},
                                            maximus::this_host());
    std::string text = of + ": " + finding->check->message + ": " + quoted(finding->quoted);
    if (!finding->detail.empty()) text += " " + finding->detail;
    text += " [" + std::string(finding->check->name) + "]";
    warnings.push_back(Change{ChangeKind::kWarning, line, std::move(text), source.line,
                              source.subject, ChangeWeight::kValue});
  }
  return warnings;
}

}  // namespace tolvane::preview
