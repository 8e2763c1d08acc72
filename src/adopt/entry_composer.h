#pragma once

#include <string>
#include <string_view>

#include "adopt/adopt_settings.h"
#include "adopt/entry_lines.h"
#include "config/area_block.h"
#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"
#include "writer/area_entry.h"

namespace tolvane::adopt {

// A line with each run of blanks and tabs one blank, as tolvane reads a
// take line: the compiler reads a statement's words alike.
std::string single_blanked(std::string_view line);

// Whether a line (a take row) is a comment line, which stores nothing.
bool stores_nothing(std::string_view row);

// Whether a field of two entries is the same: exactly, as written; else as
// the compiler keeps it.
bool same_field(const EntryLines& now, const EntryLines& old, EntryLines::Field field,
                bool exactly);

// How many Style words the entries' Style lines, added up, store otherwise.
std::size_t style_lines_apart(const EntryLines& now, const EntryLines& old);

// The same for the fields a definition's settings give; kFields stands for
// the take lines.
bool same_part(const EntryLines& now, const EntryLines& old, int part, bool exactly);

// Composes areas' entries through tolvane's writer for one proposal: a
// definition's settings, and for one area an area block over them.
class EntryComposer {
 public:
  EntryComposer(const config::GroupSettings& group, const config::GlobalSettings& globals,
                const fastecho::FastEchoImage& image, Repeats repeats,
                const config::AreaSettings* own = nullptr);

  const EntryLines& compose(const AdoptedArea& adopted);

 private:
  const config::GroupSettings& group_;
  const config::AreaSettings* own_;
  writer::EntryParts parts_;
  Repeats repeats_;
  std::string text_;
  EntryLines lines_;
};

}  // namespace tolvane::adopt
