/*
 * Writes one group's division, a begin line, the entries of its areas and an end line, and names
 * each area in the progress trace as it goes. written_division takes such a begin line apart
 * again; both use the same two separator constants, so a change to the line's form must be made in
 * both. areas_with_entries makes the same walk without writing, and has to leave out the same
 * areas as write_division does.
 */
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
// Strictly greater, to leave room for the terminator: copy_underscored does not check the size of
// its destination.
static_assert(kShownNameCapacity > fastecho::kFeGroupNameSize);

}  // namespace

// The pointers lead into image.areas, so the result must not outlive the image.
std::vector<const fastecho::FeArea*> areas_with_entries(const config::GroupSettings& group,
                                                        const config::GlobalSettings& globals,
                                                        const fastecho::FastEchoImage& image) {
  std::vector<const fastecho::FeArea*> areas;
  for_each_group_area(group, globals, image,
                      [&](const fastecho::FeArea& area, int, const config::AreaSettings* own) {
                        if (gets_entry(area) && (own == nullptr || !own->leave)) {
                          areas.push_back(&area);
                        }
                      });
  return areas;
}

namespace {

// What stands between a division's access rule and its description.
constexpr std::string_view kNoDisplayFile = " . ";

}  // namespace

std::string include_line(std::string_view name) {
  return "\n" + std::string(maximus::kIncludeStatement) + " " + std::string(name) + "\n";
}

// "MsgDivisionBegin Chat Normal . Talk" gives "Chat", "Normal" and "Talk". The name ends at the
// first blank and the rule at the first " . " after it, so a rule may hold blanks.
std::optional<WrittenDivision> written_division(std::string_view line) {
  const std::string_view keyword = kDivisionBegin;
  if (line.substr(0, keyword.size()) != keyword) return std::nullopt;
  const std::string_view rest = line.substr(keyword.size());
  const std::size_t blank = rest.find(' ');
  // Searching from behind the blank lets an empty rule be read back: in "Chat  . Talk" the
  // separator starts right there and the rule has length 0.
  const std::size_t dot =
      blank == std::string_view::npos ? blank : rest.find(kNoDisplayFile, blank + 1);
  if (dot == std::string_view::npos) return std::nullopt;
  return WrittenDivision{std::string(rest.substr(0, blank)),
                         std::string(rest.substr(blank + 1, dot - blank - 1)),
                         std::string(rest.substr(dot + kNoDisplayFile.size()))};
}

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
    file.write(kNoDisplayFile);
    file.write(group.desc);
  }

  // Shared by every area without a block of its own, so the common lines are composed once.
  const EntryParts parts(group, globals, image);
  bool any_entry = false;
  for_each_group_area(group, globals, image, [&](const fastecho::FeArea& area, int area_number,
                                                 const config::AreaSettings* own) {
    char area_name[kAreaNameCapacity];
    area_name_of(area, group, area_number, own, area_name);
    const std::string_view name = area_name;
    TextBuffer<sizeof "\n Area:" + kAreaNameCapacity> trace_line;
    trace_line.append("\n Area:");
    trace_line.append(name);
    trace.write(trace_line.text());
    if (own == nullptr) {
      // The call stands left of ||; the other way round, no further area would be written after
      // the first entry.
      any_entry = write_area_entry(area, name, parts, file, trace, recorder) || any_entry;
    } else if (own->leave) {
      trace.write("...left out by its area block");
    } else {
      // An area of its own: the group's settings with the block's over them.
      const config::GroupSettings settings = config::with_area_settings(group, *own);
      // own_parts refers to settings, so both must live until the entry is written.
      const EntryParts own_parts(settings, globals, image, own);
      any_entry = write_area_entry(area, name, own_parts, file, trace, recorder) || any_entry;
    }
  });
  if (in_division) {
    // An entry ends without a newline, so the first one here closes the last End MsgArea and the
    // second leaves an empty line.
    file.write("\n\nMsgDivisionEnd\n");
  } else if (any_entry) {
    file.write("\n");  // closes the last End MsgArea
  }
}

}  // namespace tolvane::writer
