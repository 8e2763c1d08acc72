/*
 * Writes areas' entries into memory through the writer and compares two entries part by part,
 * either as written or as the compiler would keep them. compose fills a text buffer and splits it
 * into EntryLines whose views point into that buffer; the comparison functions then take two such
 * results. Both texts must still be alive and unchanged at that moment, so one composer cannot
 * supply both sides of a comparison.
 */
#include "adopt/entry_composer.h"

#include <algorithm>

#include "maximus/compiled_area.h"
#include "maximus/ctl_syntax.h"
#include "writer/area_name.h"

namespace tolvane::adopt {
namespace {

using config::GroupSettings;
using Field = EntryLines::Field;

// What the compiler keeps of a value: an area's name is its first word,
// other values end at a comment character, a Path and an Origin as they
// are stored.
std::string kept_value(Field field, std::string_view value) {
  if (field == EntryLines::kName) {
    std::string_view name, rest;
    maximus::split_first_word(value, name, rest);
    return std::string(name);
  }
  // The comment is cut off first, so that a path or origin is converted without the text behind a
  // comment character.
  const std::string_view kept = maximus::area_line_without_comment(value);
  if (field == EntryLines::kPath) {
    return maximus::stored_path(kept, maximus::this_host());
  }
  if (field == EntryLines::kOrigin) return maximus::origin_value(kept);
  return std::string(kept);
}

}  // namespace

std::string single_blanked(std::string_view line) {
  std::string out;
  for (const std::string& word : maximus::split_blanks(line)) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

bool stores_nothing(std::string_view row) {
  const std::string_view text = maximus::trim_left(row);
  return !text.empty() && maximus::is_comment_character(text[0]);
}

bool same_field(const EntryLines& now, const EntryLines& old, Field field, bool exactly) {
  // Comes before the check of given, since Style words may also stand on further lines, which
  // value alone does not show.
  if (field == EntryLines::kStyle && !exactly) {
    // Style lines add up, the later ones a take line's.
    return style_lines_apart(now, old) == 0;
  }
  // A field given with an empty value differs from one not given at all, even in the looser
  // comparison.
  if (now.given[field] != old.given[field]) return false;
  if (now.value[field] == old.value[field]) return true;
  if (exactly) return false;
  return kept_value(field, now.value[field]) == kept_value(field, old.value[field]);
}

std::size_t style_lines_apart(const EntryLines& now, const EntryLines& old) {
  // entry_lines_of records an entry's first Style line in given, so without it no further line is
  // a Style statement either.
  if (!now.given[EntryLines::kStyle] && !old.given[EntryLines::kStyle]) return 0;
  return maximus::style_lines_apart(style_lines(now), style_lines(old));
}

bool same_part(const EntryLines& now, const EntryLines& old, int part, bool exactly) {
  if (part == EntryLines::kFields) {
    if (exactly) return now.further_as_written() == old.further_as_written();
    // Style lines among them are the Style part's; comment lines store
    // nothing.
    std::vector<std::string_view> a, b;
    for (const auto& [lines, kept] : {std::pair{&now.further, &a}, std::pair{&old.further, &b}}) {
      for (const std::string_view line : *lines) {
        if (statement_field(line) != EntryLines::kStyle && !stores_nothing(line)) {
          kept->push_back(line);
        }
      }
    }
    // Order and number of the remaining lines count, and so does letter case: "A  b" matches "A
    // b", but not "a b".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](std::string_view x, std::string_view y) {
                        return x == y || single_blanked(x) == single_blanked(y);
                      });
  }
  return same_field(now, old, static_cast<Field>(part), exactly);
}

EntryComposer::EntryComposer(const GroupSettings& group, const config::GlobalSettings& globals,
                             const fastecho::FastEchoImage& image, Repeats repeats,
                             const config::AreaSettings* own)
    : group_(group), own_(own), parts_(group, globals, image, own), repeats_(repeats) {}

const EntryLines& EntryComposer::compose(const AdoptedArea& adopted) {
  char name[writer::kAreaNameCapacity];
  writer::area_name_of(*adopted.area, group_, adopted.number, own_, name);
  platform::StringSink sink;
  platform::NullSink quiet;
  writer::write_area_entry(*adopted.area, name, parts_, sink, quiet);
  // The text must be in its final place before it is split, because lines_ only views it. The next
  // compose replaces both, so an EntryLines copied from an earlier result must not be used after
  // it.
  text_ = std::move(sink.text);
  lines_ = entry_lines_of(text_, 0, repeats_);
  return lines_;
}


}  // namespace tolvane::adopt
