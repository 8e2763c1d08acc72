#include "adopt/tagged_areas.h"

#include <iterator>
#include <string>
#include <tuple>

#include "core/composition.h"
#include "maximus/ctl_reader.h"
#include "writer/area_entry.h"

namespace tolvane::adopt {
namespace {

using writer::gets_entry;
using fastecho::FeArea;

// Whether a Style line names the base and kind tolvane writes for area.
bool style_tells(std::string_view style, const FeArea& area) {
  if (!gets_entry(area)) return false;
  using maximus::StyleWord;
  const maximus::StyleBase base = fastecho::message_base(area) == fastecho::kDotMsg
                                      ? maximus::StyleBase::kDotMsg
                                      : maximus::StyleBase::kSquish;
  const int kind = fastecho::area_kind(area);
  // The word of each kind tolvane writes: Echo, Net, Local.
  const auto names_kind = [kind](const StyleWord& word) {
    switch (kind) {
      case fastecho::kEchomail: return word.is(maximus::StyleFlag::kEcho);
      case fastecho::kNetmail: return word.is(maximus::StyleFlag::kNet);
      case fastecho::kLocal: return word.kind == StyleWord::Kind::kLocal;
      default: return true;
    }
  };
  bool base_named = false, kind_named = kind > fastecho::kLocal;
  for (const std::string& text : maximus::split_blanks(style)) {
    const StyleWord word = maximus::style_word(text);
    base_named = base_named || (word.kind == StyleWord::Kind::kBase && word.base == base);
    kind_named = kind_named || names_kind(word);
  }
  return base_named && kind_named;
}

// The last name of a path, a separator at its end aside.
std::string_view last_name(std::string_view path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// A description as tolvane writes it for the area: FastEcho's text, at the
// end where areadesc puts a text or the tag in front.
bool describes(std::string_view desc, std::string_view own) {
  return desc == own || (!own.empty() && desc.size() >= own.size() &&
                         desc.substr(desc.size() - own.size()) == own);
}

}  // namespace

TaggedAreas::TaggedAreas(const fastecho::FastEchoImage& image) : image_(image) {
  const std::size_t count = fastecho::loaded_area_count(image);
  int numbers[config::kGroupCount] = {};
  numbers_.assign(count, 0);
  used_.assign(count, 0);
  by_tag_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const FeArea& area = image.areas[i];
    if (area.group_index < config::kGroupCount) numbers_[i] = ++numbers[area.group_index];
    // Blanks at a tag's ends are lost behind "Tag" and at the line's end.
    by_tag_.emplace(maximus::trim_blanks(area.name), i);
    if (gets_entry(area) && area.group_index < config::kGroupCount) {
      usable_in_group_[area.group_index] = true;
    }
  }
}

TaggedAreas::Found TaggedAreas::find(const EntryLines& lines) const {
  Found found{{}, {}, by_tag_.end(), by_tag_.end()};
  if (!lines.given[EntryLines::kTag]) {
    // Without a Tag, the areas whose path ends in the entry's directory:
    // as tolvane writes it ('%' and ';' in it) first, then as the compiler
    // cuts it.
    if (!lines.given[EntryLines::kPath]) return found;
    // Built for the first entry without a Tag: most files have none.
    if (by_last_name_.empty()) {
      by_last_name_.reserve(fastecho::loaded_area_count(image_));
      for (std::size_t i = 0; i < fastecho::loaded_area_count(image_); ++i) {
        by_last_name_.emplace(last_name(maximus::trim_blanks(image_.areas[i].path)), i);
      }
    }
    const std::string_view value = lines.value[EntryLines::kPath];
    for (const std::string_view path :
         {maximus::trim_blanks(value),
          maximus::trim_blanks(maximus::area_line_without_comment(value))}) {
      if (last_name(path).empty()) continue;
      std::tie(found.first, found.last) = by_last_name_.equal_range(last_name(path));
      if (found.any()) return found;
    }
    return found;
  }
  const std::string_view value = lines.value[EntryLines::kTag];
  found.written = value;
  found.tag = maximus::trim_blanks(value);
  std::tie(found.first, found.last) = by_tag_.equal_range(found.tag);
  if (!found.any()) {
    found.tag = maximus::trim_blanks(maximus::area_line_without_comment(value));
    std::tie(found.first, found.last) = by_tag_.equal_range(found.tag);
  }
  return found;
}

int TaggedAreas::group_told(const EntryLines& lines) const {
  const Found found = find(lines);
  if (!found.any() || std::next(found.first) != found.last) return -1;
  const FeArea& area = image_.areas[found.first->second];
  return gets_entry(area) && area.group_index < config::kGroupCount ? area.group_index : -1;
}

// The entry's directory name (a PATHMAP keeps it) weighs most, then the
// group, an area tolvane writes, one the division has not yet named, the
// entry's base and kind, its description, the tag as written; the first
// area on a tie.
std::size_t TaggedAreas::closest(const Found& found, const EntryLines& lines, int group) const {
  if (std::next(found.first) == found.last) return found.first->second;
  const std::string_view path = maximus::trim_blanks(lines.value[EntryLines::kPath]);
  const std::string_view desc = lines.value[EntryLines::kDesc];
  const std::string_view style = lines.value[EntryLines::kStyle];
  std::size_t best = found.first->second;
  int best_score = -1;
  for (auto it = found.first; it != found.last; ++it) {
    const FeArea& candidate = image_.areas[it->second];
    const int score = (maximus::is_word(last_name(path), last_name(candidate.path)) ? 64 : 0) +
                      (candidate.group_index == group ? 32 : 0) +
                      (gets_entry(candidate) ? 16 : 0) +
                      (used_[it->second] == generation_ ? 0 : 8) +
                      (style_tells(style, candidate) ? 4 : 0) +
                      (describes(desc, candidate.desc) ? 2 : 0) +
                      (found.written == maximus::trim_left(candidate.name) ? 1 : 0);
    if (score > best_score || (score == best_score && it->second < best)) {
      best = it->second;
      best_score = score;
    }
  }
  return best;
}

}  // namespace tolvane::adopt
