#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "adopt/entry_lines.h"
#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"

namespace tolvane::adopt {

// An area of an existing division that FastEcho has, in the group the
// division is adopted for.
struct AdoptedArea {
  const fastecho::FeArea* area;
  int number;         // its number among its group's areas, from 1
  EntryLines lines;   // of its existing entry
};

// An existing division and the FastEcho group it is adopted for.
struct DivisionFacts {
  int group = -1;
  std::string name, acs, display, desc;  // of its MsgDivisionBegin line
  int line = 0;
  std::vector<AdoptedArea> areas;        // in the file's order
  bool outside = false;  // areas outside every division: "division no"
  Repeats repeats = Repeats::kFirstCounts;  // how its entries were read
};

// What tolvane.cfg cannot say of a division, at the line it concerns.
struct Note {
  int line = 0;  // in msgarea.ctl; 0: none
  std::string text;
};

// A text as the writer turns it into a name: '.' and ' ' become '_'.
std::string underscored(const char* text);

// How a take line of Style words begins: the statement's name and a blank.
std::string style_take_begin();

// Whether a Style word is one no setting of tolvane.cfg writes: Hidden,
// Anon and the like.
bool unwritten_style_word(const maximus::StyleWord& word);

// Proposes the definition whose division holds the existing one's areas as
// they are: each setting is tried on the first area's entry composed by
// tolvane's writer and kept where it gives that area's line; with
// every_area, a setting that some later area's line does not show is tried
// again on all of them. globals are the proposed global settings (origin,
// FEORIGIN, PATHMAP). What no setting gives is left to the comparison of
// the whole file; notes get what the definition cannot hold.
config::GroupSettings propose_definition(const DivisionFacts& facts,
                                         const config::GlobalSettings& globals,
                                         const fastecho::FastEchoImage& image, bool every_area,
                                         std::vector<Note>& notes);

// The origin texts of the division's areas: behind the two addresses of
// their Origin lines.
std::vector<std::string_view> origin_texts(const DivisionFacts& facts);

}  // namespace tolvane::adopt
