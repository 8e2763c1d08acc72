#include "config/group_settings.h"

namespace tolvane::config {

void clear_group_settings(GroupSettings& settings) {
  const std::uint8_t group_index = settings.group_index;
  settings = GroupSettings{};
  settings.group_index = group_index;
}

char areadesc_mode(const GroupSettings& settings) {
  return settings.areadesc[0];
}

const char* areadesc_text(const GroupSettings& settings) {
  if (settings.areadesc[0] == '\0' || settings.areadesc[1] != ' ') return "";
  return settings.areadesc + 2;
}

}  // namespace tolvane::config
