/*
 * Encodes and decodes the compact forms that group settings are kept in: tags as numbers, the
 * areadesc digit with its text, the areaacs prefix and the three-state feorigin.
 * area_access_dropped_text relies on area_access_of, so both agree on what a level is.
 */
#include "config/group_settings.h"

namespace tolvane::config {

void clear_group_settings(GroupSettings& settings) {
  // Saved across the reset, since the assignment zeroes the whole struct.
  const std::uint8_t group_index = settings.group_index;
  settings = GroupSettings{};
  settings.group_index = group_index;
}

int group_index_of_tag(char tag) {
  if (tag >= 'A' && tag <= 'Z') return tag - 'A';
  if (tag >= 'a' && tag <= 'z') return tag - 'a';
  if (tag >= '1' && tag <= '6') return kLetterGroups + (tag - '1');
  return -1;
}

char group_tag_of_index(int index) {
  if (index >= 0 && index < kLetterGroups) return static_cast<char>('A' + index);
  if (index >= kLetterGroups && index < kGroupCount) {
    return static_cast<char>('1' + (index - kLetterGroups));
  }
  return '?';
}

char areadesc_mode(const GroupSettings& settings) {
  return settings.areadesc[0];
}

const char* areadesc_text(const GroupSettings& settings) {
  // The mode may stand alone, so offset 2 is used only behind a blank: "3 Fido:" gives "Fido:".
  if (settings.areadesc[0] == '\0' || settings.areadesc[1] != ' ') return "";
  return settings.areadesc + 2;
}

AreaAccess area_access_of(std::string_view areaacs) {
  if (areaacs.size() < 2 || areaacs[0] != '%') return AreaAccess::kRule;
  if (areaacs[1] == 'r' || areaacs[1] == 'R') return AreaAccess::kReadLevel;
  if (areaacs[1] == 'w' || areaacs[1] == 'W') return AreaAccess::kWriteLevel;
  return AreaAccess::kRule;
}

std::string_view area_access_dropped_text(std::string_view areaacs) {
  // A level needs at least two characters, which keeps substr(2) within range.
  return area_access_of(areaacs) == AreaAccess::kRule ? std::string_view() : areaacs.substr(2);
}

bool uses_fastecho_origins(const GroupSettings& settings, bool global_feorigin) {
  if (settings.feorigin == 0) return global_feorigin;
  return settings.feorigin == 'y';
}

}  // namespace tolvane::config
