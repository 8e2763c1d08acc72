#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "adopt/entry_lines.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"
#include "maximus/ctl_syntax.h"

namespace tolvane::adopt {

// FastEcho's areas as the entries of an existing msgarea.ctl name them: by
// Tag, letter case aside, or by Path where an entry has no Tag; several
// areas of one name told apart by what else an entry says.
class TaggedAreas {
  struct CaseBlindHash {
    std::size_t operator()(std::string_view text) const {
      return static_cast<std::size_t>(maximus::case_blind_hash(text));
    }
  };
  struct CaseBlindEqual {
    bool operator()(std::string_view a, std::string_view b) const { return maximus::is_word(a, b); }
  };
  using Index = std::unordered_multimap<std::string_view, std::size_t, CaseBlindHash, CaseBlindEqual>;

 public:
  explicit TaggedAreas(const fastecho::FastEchoImage& image);

  // The areas of an entry's tag: as tolvane writes it (FastEcho's tag whole,
  // '%' and ';' in it) first, then as the compiler cuts it. Where the entry
  // has no Tag, the areas whose path ends in the directory its Path names
  // (tag empty then).
  struct Found {
    std::string_view tag;      // blanks at its ends cut
    std::string_view written;  // as the Tag line has it
    Index::const_iterator first, last;
    bool any() const { return first != last; }
  };
  Found find(const EntryLines& lines) const;

  // The group of the one area of the entry's tag; -1 where there is none or
  // several, or tolvane writes no entry for it.
  int group_told(const EntryLines& lines) const;

  // Of the areas found, the one the entry tells (group: the division's, or
  // -1); take() marks it as named in the division, which next_division()
  // begins anew.
  std::size_t closest(const Found& found, const EntryLines& lines, int group) const;
  void take(std::size_t area) { used_[area] = generation_; }
  void next_division() { ++generation_; }

  // An area's number among its group's areas, from 1.
  int number_of(std::size_t area) const { return numbers_[area]; }
  // Whether the group has an area tolvane writes an entry for.
  bool usable_in_group(int group) const { return usable_in_group_[group]; }

 private:
  const fastecho::FastEchoImage& image_;
  Index by_tag_;
  mutable Index by_last_name_;  // of each area's path, where asked
  std::vector<int> numbers_;
  bool usable_in_group_[config::kGroupCount] = {};
  // The areas an entry of the division has named: marked with its generation.
  std::vector<unsigned> used_;
  unsigned generation_ = 1;
};

}  // namespace tolvane::adopt
