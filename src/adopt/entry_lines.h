#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maximus/compiled_area.h"
#include "maximus/ctl_syntax.h"

namespace tolvane::adopt {

// How a statement given twice is read: its first line as the one tolvane
// writes (the later ones take lines), or its later line, which the
// compiler keeps (the earlier ones store nothing). Style lines add up
// either way: the first is tolvane's, the others take lines.
enum class Repeats { kFirstCounts, kLaterCounts };

// An area entry line by line, as tolvane writes its statements: the
// MsgArea line, a Tag, Desc, Path, ACS, Style and Origin line (letter case
// and synonyms aside) as repeats says, and every other line in order.
// Blank lines and the End line are none of them.
struct EntryLines : maximus::EntryStatements {
  using Field = maximus::Slot;
  // Past the statements tolvane writes: a line of none of them.
  static constexpr Field kFields = static_cast<Field>(kWritten);
  // Behind the keyword and its blanks, as written: blanks at the end and
  // what a comment character would cut are kept.
  std::string_view value[kFields] = {};
  bool given[kFields] = {};
  int line[kFields] = {};  // in the file, counted from first_line
  std::vector<std::string_view> further;  // blanks in front dropped
  // With them; kept only where a line has any (most entries have none).
  std::vector<std::string_view> further_with_blanks;
  const std::vector<std::string_view>& further_as_written() const {
    return further_with_blanks.empty() ? further : further_with_blanks;
  }
  // The entries tolvane writes hold at most this many other lines.
  static constexpr std::size_t kUsualFurther = 10;
};

// The field a statement line gives (blanks in front passed over), as
// entry_lines_of reads it; kFields for any other line.
EntryLines::Field statement_field(std::string_view line);

// The values of its Style lines, which add up: the first's, then those of
// the other lines that are Style statements.
std::vector<std::string_view> style_lines(const EntryLines& lines);

// Visits each word of an entry's Style lines as visit(word, known, first):
// known is what the word is to the compiler, first whether it stands on
// the first Style line, the one tolvane writes.
template <typename Visit>
void for_each_style_word(const EntryLines& lines, Visit visit) {
  const auto words = [&visit](std::string_view text, bool first) {
    std::string_view rest = maximus::trim_left(text), word;
    while (!rest.empty()) {
      maximus::split_first_word(rest, word, rest);
      visit(word, maximus::style_word(word), first);
    }
  };
  if (lines.given[EntryLines::kStyle]) words(lines.value[EntryLines::kStyle], true);
  for (const std::string_view line : lines.further) {
    if (statement_field(line) != EntryLines::kStyle) continue;
    std::string_view keyword, rest;
    maximus::split_first_word(line, keyword, rest);
    words(rest, false);
  }
}

// Reads the lines of an entry, whole from its MsgArea line to its End line,
// whose first line is line first_line of its file.
EntryLines entry_lines_of(std::string_view whole, int first_line,
                          Repeats repeats = Repeats::kFirstCounts);

}  // namespace tolvane::adopt
