/*
 * Turns a seed into a fixture: three fixed kinds of block come first, then the areas, their fields
 * picked from the tables below. One Draw feeds all the choices in turn, so adding, dropping or
 * moving a draw changes what follows it for the same seed. An area count of zero or less leaves
 * just the blocks.
 */
#include "varied_fastecho.h"

#include <string>

namespace tolvane::testing {
namespace {

const char* const kTagParts[] = {"FIDO.", "LOCAL.", "OS2", "LINUX", "#100%", "A;B", "MY AREA",
                                 "NET", "100%", "X", "sale", "Chat.", "R25.", "_UNDER", " LEAD",
                                 "TRAIL ", ";SEMI"};
const char* const kDirectories[] = {"C:\\MAX\\MSG\\", "c:\\max\\msg\\", "D:\\MY MSGS\\",
                                    "\\\\nas\\max\\msg\\", "\\\\NAS\\Max\\Msg\\", "/srv/msg/",
                                    "E:\\100%\\", "C:\\MAX\\", "d:\\Fido\\Net\\", "C:\\"};
const char* const kDescriptions[] = {"", "Semi; colon", "Area of 100%", "Chat",
                                     "Ends in a blank ", "A text of forty characters, or so it is",
                                     "For sale", "Carriage\rreturn", "Ctrl\x1aZ"};
const char* const kGroupNames[] = {"Local", "Fido Net", "OS.2", "", "Mixed Case", "a;b"};
const char* const kOrigins[] = {"First origin", "", "Semi; colon", "Percent 100%",
                                "A blank at the end ", "CR\rinside", "Ctrl\x1aZ"};

}  // namespace

FastEchoFixture varied_fastecho(std::uint32_t seed, int areas) {
  // Unsigned arithmetic wraps, so no seed overflows; neighbouring seeds start far apart, 0 at 1
  // and 1 at 2654435762.
  Draw draw(seed * 2654435761u + 1);
  FastEchoFixture fixture;
  fixture.blocks = {aka_block({{2, 240, 100, 0}, {2, 240, 100, 5}, {1, 1, 1, 0}})};
  std::vector<std::string> names;
  // Eight picks from six names, so some names are bound to repeat.
  for (int g = 0; g < 8; ++g) names.push_back(draw.one_of(kGroupNames));
  fixture.blocks.push_back(group_name_block(names));
  FixtureBlock origins;
  origins.type = 8;
  for (const char* origin : kOrigins) origins.origins.push_back(origin);
  fixture.blocks.push_back(origins);
  // A few groups hold most areas, so that definitions hold several.
  std::uint32_t groups[4];
  for (std::uint32_t& group : groups) group = draw.below(32);
  for (int i = 0; i < areas; ++i) {
    FixtureArea area;
    // Area 0 has no earlier tag to copy, and the short circuit spends no draw on it.
    if (i > 0 && draw.below(12) == 0) {
      area.name = fixture.areas[draw.below(static_cast<std::uint32_t>(i))].name;  // a tag twice
    } else {
      area.name = std::string(draw.one_of(kTagParts)) + draw.one_of(kTagParts);
      if (draw.below(3) == 0) area.name += std::to_string(i);
    }
    // One area in six ignores the four groups and takes 0 to 33, so an index past 31 can occur.
    area.group_index = static_cast<std::uint8_t>(draw.below(6) == 0 ? draw.below(34)
                                                                    : groups[draw.below(4)]);
    // Repeats are weights: 2 comes up four times in ten, 1 twice, the others once.
    const std::uint8_t bases[] = {1, 2, 2, 2, 3, 0, 7, 1, 2, 5};
    area.base = draw.one_of(bases);
    area.kind = static_cast<std::uint8_t>(draw.below(5) == 0 ? draw.below(4) : 0);
    area.aka_index = static_cast<std::uint8_t>(draw.below(4));
    area.read_level = static_cast<std::uint16_t>(draw.below(3) * 10);
    area.write_level = static_cast<std::uint16_t>(draw.below(3) * 10);
    area.area_flags = static_cast<std::uint8_t>(draw.below(4) == 0 ? 0x10 : 0);
    // The bound matches the seven entries of kOrigins and must change with them.
    area.origin_byte = static_cast<std::uint8_t>(draw.below(7));
    // About one area in ten keeps its path unset; the others end in their own number, as in
    // C:\MAX\A7.
    if (draw.below(10) != 0) {
      area.path = std::string(draw.one_of(kDirectories)) + "A" + std::to_string(i);
    }
    area.desc = draw.one_of(kDescriptions);
    fixture.areas.push_back(area);
  }
  return fixture;
}

}  // namespace tolvane::testing
