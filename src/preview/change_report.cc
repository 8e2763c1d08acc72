/*
 * Words changes for the reader: format_change makes the lines of one change, changes_summary the
 * closing line for all of them, and quoted and area_label give pieces that the texts of changes
 * are built from. The functions keep no state and return new strings. Widenings and warnings are
 * set apart from plain changes in both forms, by the word after the place or by being counted
 * behind the total.
 */
#include "preview/change_report.h"

#include <array>
#include <iterator>

#include "core/counted.h"
#include "platform/host_path.h"

namespace tolvane::preview {

using core::counted;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The tag comes from the compiled area, so it is the value as stored for this host. Division 0
// adds no prefix, and without a given tag the brackets are left out. at must name an area that
// file holds.
std::string area_label(const maximus::CtlFile& file, const AreaAt& at, maximus::Host host) {
  const maximus::CtlDivision& division = file.divisions[at.division];
  const maximus::CtlArea& area = division.areas[at.area];
  std::string label = "area ";
  if (at.division != 0) label += maximus::shown_name(file, at.division) + ".";
  label += area.name;
  const maximus::CompiledArea stored = maximus::compile_area(area, host);
  const maximus::StoredValue& tag = stored[maximus::Slot::kTag];
  if (!tag.given) return label;
  return label + " (" + std::string(maximus::trim_blanks(tag.value)) + ")";
}

std::string format_change(const Change& change, const std::string& ctl_name,
                          const std::string& config_name) {
  std::string text = change.file.empty() ? ctl_name : change.file;
  if (change.line > 0) text += ":" + std::to_string(change.line);
  text += change.kind == ChangeKind::kWidening  ? ": widening: "
          : change.kind == ChangeKind::kWarning ? ": warning: "
                                                : ": change: ";
  text += change.text + "\n";
  if (change.source_line > 0) {
    text += "  from: " + platform::with_controls_shown(config_name) + ":" +
            std::to_string(change.source_line) + ", " + change.source + "\n";
  } else if (!change.source.empty()) {
    // A cause without a line, such as a value that nothing in the configuration gives now, is told
    // by its words alone.
    text += "  from: " + change.source + "\n";
  }
  return text;
}

std::string changes_summary(const std::vector<Change>& changes) {
  std::array<std::size_t, kChangeKinds> counts = {};
  for (const Change& change : changes) ++counts[static_cast<std::size_t>(change.kind)];
  const auto count_of = [&counts](ChangeKind kind) { return counts[static_cast<std::size_t>(kind)]; };
  std::string after;
  if (const std::size_t n = count_of(ChangeKind::kWidening)) {
    after += ", " + counted(n, "widening", "widenings") + " of access";
  }
  if (const std::size_t n = count_of(ChangeKind::kWarning)) {
    after += ", " + counted(n, "warning", "warnings") + " the run brings";
  }
  // Widenings and warnings are entries of changes too, but stay out of the total: of 6 entries
  // with 1 widening and 2 warnings, 3 count as changes.
  const std::size_t changed =
      changes.size() - count_of(ChangeKind::kWidening) - count_of(ChangeKind::kWarning);
  if (changed == 0) return "tolvane-check: no changes" + after + "\n";
  // In the order they are told; widenings and warnings stand behind.
  static const struct {
    ChangeKind kind;
    const char* one;
    const char* more;
  } kParts[] = {
      {ChangeKind::kDivisionAdded, "division added", "divisions added"},
      {ChangeKind::kDivisionRemoved, "division removed", "divisions removed"},
      {ChangeKind::kDivisionChanged, "division change", "division changes"},
      {ChangeKind::kAreaAdded, "area added", "areas added"},
      {ChangeKind::kAreaRemoved, "area removed", "areas removed"},
      {ChangeKind::kAreaChanged, "area change", "area changes"},
      {ChangeKind::kLineEnds, "change of line ends", "changes of line ends"},
      {ChangeKind::kIncludeAdded, "Include added", "Includes added"},
      {ChangeKind::kIncludeDropped, "Include dropped", "Includes dropped"},
  };
  // A kind that raises kChangeKinds stops the build here until it has its words; without them it
  // would count in the total and be missing from the parts.
  static_assert(std::size(kParts) == kChangeKinds - 2, "every kind but widening and warning");
  std::string parts;
  for (const auto& part : kParts) {
    if (const std::size_t n = count_of(part.kind)) {
      parts += (parts.empty() ? "" : ", ") + counted(n, part.one, part.more);
    }
  }
  return "tolvane-check: " + counted(changed, "change", "changes") + " (" + parts + ")" + after +
         "\n";
}

}  // namespace tolvane::preview
