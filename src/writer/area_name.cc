/*
 * Settles the name an area is written under. An area block's own name comes first and is merely
 * underscored; without one, the group's strip setting decides between a zero-padded number and the
 * tag less its prefix. Tag and prefix are compared in underscored form, so "FIDO." also matches
 * "fido_".
 */
#include "writer/area_name.h"

#include <cstdio>
#include <cstring>

#include "config/config_line.h"

namespace tolvane::writer {

char* copy_underscored(const char* source, char* destination) {
  std::size_t i = 0;
  // The end is tested after the copy, so an empty source still gets its terminator.
  do {
    const char c = source[i];
    destination[i] = (c == '.' || c == ' ') ? '_' : c;
  } while (source[i++] != '\0');
  return destination;
}

void derive_area_name(const char (&tag)[kAreaNameCapacity], const config::GroupSettings& group,
                      int area_number, char (&area_name)[kAreaNameCapacity]) {
  if (std::strcmp(group.strip, "#") == 0) {
    std::snprintf(area_name, sizeof area_name, "%0*d", group.numlen,
                  area_number);
    return;
  }
  char strip[sizeof group.strip];
  char underscored_tag[kAreaNameCapacity];
  copy_underscored(group.strip, strip);
  copy_underscored(tag, underscored_tag);
  const std::size_t strip_length = std::strlen(strip);
  const bool prefix_matches =
      config::equal_ignoring_case(underscored_tag, strip, strip_length);
  // Strip "FIDO." on tag "fido_os2" skips five characters and leaves "os2"; a tag equal to the
  // prefix leaves an empty name.
  std::strcpy(area_name, prefix_matches ? underscored_tag + strip_length
                                        : underscored_tag);
}

void area_name_of(const fastecho::FeArea& area, const config::GroupSettings& group,
                  int area_number, const config::AreaSettings* own,
                  char (&area_name)[kAreaNameCapacity]) {
  static_assert(config::kNameLimit < kAreaNameCapacity, "a block's name fits");
  if (own != nullptr && own->has_name) {
    copy_underscored(own->name.c_str(), area_name);
  } else {
    derive_area_name(area.name, group, area_number, area_name);
  }
}

}  // namespace tolvane::writer
