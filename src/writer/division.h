#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"
#include "platform/text_sink.h"
#include "writer/area_entry.h"

namespace tolvane::writer {

// How a division's line begins as tolvane writes it: its name, one blank,
// its access rule, and " . " before its description follow.
inline constexpr char kDivisionBegin[] = "MsgDivisionBegin ";

// What a MsgDivisionBegin line in the form tolvane writes it holds: its
// name, access rule and description as written (a name or rule may be
// empty there, a rule hold a blank); nothing for a line of another form.
struct WrittenDivision {
  std::string name, acs, desc;
};
std::optional<WrittenDivision> written_division(std::string_view line);

// The Include line for a hand-kept file, with the line ends around it, as
// the run writes it between divisions.
std::string include_line(std::string_view name);

// Visits the areas of a definition's group in FastEcho's order as
// visit(area, number, own): number counts every area of the group from 1,
// as derived names number them; own is the area's block, nullptr for none.
template <typename Visit>
void for_each_group_area(const config::GroupSettings& group,
                         const config::GlobalSettings& globals,
                         const fastecho::FastEchoImage& image, Visit visit) {
  int number = 0;
  const std::size_t count = fastecho::loaded_area_count(image);
  const bool blocks = !globals.areas.empty();  // most configurations have none
  for (std::size_t i = 0; i < count; ++i) {
    const fastecho::FeArea& area = image.areas[i];
    if (area.group_index != group.group_index) continue;
    visit(area, ++number, blocks ? globals.areas.of_tag(area.name) : nullptr);
  }
}

// The areas a definition's division holds an entry for, in order: those
// of a base Maximus can use that no area block leaves out.
std::vector<const fastecho::FeArea*> areas_with_entries(const config::GroupSettings& group,
                                                        const config::GlobalSettings& globals,
                                                        const fastecho::FastEchoImage& image);

// Writes the message division of one group definition with an entry for
// every area of its group, and the matching lines of the progress trace;
// recorder, when given, is told of every entry. With "division no" the
// entries stand alone, outside any division.
void write_division(const config::GroupSettings& group,
                    const config::GlobalSettings& globals,
                    const fastecho::FastEchoImage& image,
                    platform::TextSink& file, platform::TextSink& trace,
                    EntryRecorder* recorder = nullptr);

}  // namespace tolvane::writer
