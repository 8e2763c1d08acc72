#include "writer/division.h"

#include <algorithm>
#include <string>

#include "writer/area_entry.h"
#include "writer/area_name.h"

namespace tolvane::writer {
namespace {

// Record texts always end within their field, so N bytes suffice.
template <std::size_t N>
std::string underscored(const char (&text)[N]) {
  char copy[N];
  return copy_underscored(text, copy);
}

std::string fastecho_group_name(const fastecho::FastEchoImage& image,
                                std::uint8_t group_index) {
  if (group_index >= fastecho::kGroupNameCapacity) return "";
  return underscored(image.group_names[group_index].name);
}

}  // namespace

void write_division(const config::GroupSettings& group,
                    const config::GlobalSettings& globals,
                    const fastecho::FastEchoImage& image,
                    platform::TextSink& file, platform::TextSink& trace) {
  const std::string group_name = fastecho_group_name(image, group.group_index);
  trace.write("\nGroup:" + group_name);

  const std::string division_name =
      group.name[0] != '\0' ? underscored(group.name) : group_name;
  file.write("\nMsgDivisionBegin " + division_name + " " + group.acs + " . " +
             group.desc);

  int area_number = 0;
  const std::size_t area_count =
      std::min<std::size_t>(image.header.AreaCnt, fastecho::kAreaCapacity);
  for (std::size_t i = 0; i < area_count; ++i) {
    const fastecho::FeArea& area = image.areas[i];
    if (area.group_index != group.group_index) continue;
    ++area_number;
    char area_name[kAreaNameCapacity];
    derive_area_name(area.name, group, area_number, area_name);
    trace.write(std::string("\n Area:") + area_name);
    write_area_entry(area, area_name, group, globals, image, file, trace);
  }
  file.write("\n\nMsgDivisionEnd\n");
}

}  // namespace tolvane::writer
