#include "writer/division.h"

#include <algorithm>

#include "writer/area_entry.h"
#include "writer/area_name.h"
#include "writer/text_buffer.h"

namespace tolvane::writer {
namespace {

// Room for the longest name a division or trace line shows: a FastEcho
// group name (36 characters) or a block's name (40).
constexpr std::size_t kShownNameCapacity = sizeof config::GroupSettings{}.name;
static_assert(kShownNameCapacity > fastecho::kFeGroupNameSize);

}  // namespace

void write_division(const config::GroupSettings& group,
                    const config::GlobalSettings& globals,
                    const fastecho::FastEchoImage& image,
                    platform::TextSink& file, platform::TextSink& trace,
                    EntryRecorder* recorder) {
  char group_name[kShownNameCapacity];
  copy_underscored(fastecho::group_name_of(image, group.group_index), group_name);
  trace.write("\nGroup:");
  trace.write(group_name);

  const bool in_division = config::writes_division(group);
  if (in_division) {
    char division_name[kShownNameCapacity];
    copy_underscored(group.name[0] != '\0' ? group.name : group_name, division_name);
    file.write("\n");
    file.write(kDivisionBegin);
    file.write(division_name);
    file.write(" ");
    file.write(group.acs);
    file.write(" . ");
    file.write(group.desc);
  }

  const EntryParts parts(group, globals, image);
  int area_number = 0;
  bool any_entry = false;
  const std::size_t area_count =
      fastecho::loaded_area_count(image);
  for (std::size_t i = 0; i < area_count; ++i) {
    const fastecho::FeArea& area = image.areas[i];
    if (area.group_index != group.group_index) continue;
    ++area_number;
    const config::AreaSettings* own = globals.areas.of_tag(area.name);
    char area_name[kAreaNameCapacity];
    if (own != nullptr && own->has_name) {
      copy_underscored(own->name.c_str(), area_name);
    } else {
      derive_area_name(area.name, group, area_number, area_name);
    }
    const std::string_view name = area_name;
    TextBuffer<sizeof "\n Area:" + kAreaNameCapacity> trace_line;
    trace_line.append("\n Area:");
    trace_line.append(name);
    trace.write(trace_line.text());
    if (own == nullptr) {
      any_entry = write_area_entry(area, name, parts, file, trace, recorder) || any_entry;
    } else if (own->leave) {
      trace.write("...left out by its area block");
    } else {
      // An area of its own: the group's settings with the block's over them.
      const config::GroupSettings settings = config::with_area_settings(group, *own);
      const EntryParts own_parts(settings, globals, image, own);
      any_entry = write_area_entry(area, name, own_parts, file, trace, recorder) || any_entry;
    }
  }
  if (in_division) {
    file.write("\n\nMsgDivisionEnd\n");
  } else if (any_entry) {
    file.write("\n");  // closes the last End MsgArea
  }
}

}  // namespace tolvane::writer
