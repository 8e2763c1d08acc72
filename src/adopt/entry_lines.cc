#include "adopt/entry_lines.h"

#include <utility>

#include "maximus/compiled_area.h"
#include "maximus/ctl_reader.h"

namespace tolvane::adopt {
namespace {

using maximus::is_blank;

std::string_view without_blanks_in_front(std::string_view text) { return maximus::trim_left(text); }

// The field a statement's keyword stands for, or kFields.
EntryLines::Field field_of(std::string_view keyword) {
  // A comment line, or a word no statement begins with (a take line's "%").
  const char first = keyword.empty() ? '\0' : maximus::ascii_upper(keyword[0]);
  if (first < 'A' || first > 'Z') return EntryLines::kFields;
  if (maximus::outer_keyword(keyword) == maximus::OuterKeyword::kArea) return EntryLines::kName;
  const maximus::Slot slot = maximus::slot_of(maximus::statement_of(keyword));
  return slot < EntryLines::kWritten ? slot : EntryLines::kFields;
}

// A line's first word, as the compiler reads it.
std::string_view keyword_of(std::string_view line) { return maximus::area_line_keyword(line); }

}  // namespace

EntryLines::Field statement_field(std::string_view line) {
  return field_of(keyword_of(without_blanks_in_front(line)));
}

std::vector<std::string_view> style_lines(const EntryLines& lines) {
  std::vector<std::string_view> values;
  if (lines.given[EntryLines::kStyle]) values.push_back(lines.value[EntryLines::kStyle]);
  for (const std::string_view line : lines.further) {
    if (statement_field(line) == EntryLines::kStyle) {
      // Lines in further have lost their blanks in front, so the keyword starts at offset 0 and
      // its size is where the value begins.
      values.push_back(without_blanks_in_front(line.substr(keyword_of(line).size())));
    }
  }
  return values;
}

EntryLines entry_lines_of(std::string_view whole, int first_line, Repeats repeats) {
  EntryLines lines;
  bool with_blanks = false;
  maximus::for_each_line(whole, first_line, [&](std::string_view as_written, int number, bool) {
    const std::string_view line = without_blanks_in_front(as_written);
    if (line.empty()) return true;
    const std::string_view keyword = keyword_of(line);
    if (maximus::ends_area(keyword)) return false;
    const EntryLines::Field field = field_of(keyword);
    const bool later_counts = repeats == Repeats::kLaterCounts && field != EntryLines::kName &&
                              field != EntryLines::kStyle;
    if (field != EntryLines::kFields && (!lines.given[field] || later_counts)) {
      lines.given[field] = true;
      lines.value[field] = without_blanks_in_front(line.substr(keyword.size()));
      lines.line[field] = number;
      return true;
    }
    if (as_written.size() != line.size() && !with_blanks) {
      with_blanks = true;
      lines.further_with_blanks = lines.further;
    }
    // Room for the lines of a usual entry once it has one: entries of none
    // (most of a hand-kept file's) keep none.
    if (lines.further.empty()) lines.further.reserve(EntryLines::kUsualFurther);
    lines.further.push_back(line);
    if (with_blanks) lines.further_with_blanks.push_back(as_written);
    return true;
  });
  return lines;
}

}  // namespace tolvane::adopt
