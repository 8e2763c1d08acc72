/*
 * Makes the name under which an area is written in its division. area_name_of takes the name from
 * the area's own block if that has one; otherwise derive_area_name makes it from the area's number
 * or its tag. Names from a block or a tag have dots and blanks turned into underscores.
 */
#include "writer/area_name.h"

#include <cstdio>
#include <cstring>


namespace tolvane::writer {

char* copy_underscored(const char* source, char* destination) {
  std::size_t i = 0;
  do {
    const char c = source[i];
    destination[i] = (c == '.' || c == ' ') ? '_' : c;
  } while (source[i++] != '\0');
  return destination;
}

namespace {

char underscored(char c) { return (c == '.' || c == ' ') ? '_' : c; }
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void derive_area_name(const char (&tag)[kAreaNameCapacity], const config::GroupSettings& group,
                      int area_number, char (&area_name)[kAreaNameCapacity]) {
  if (group.strip[0] == '#' && group.strip[1] == '\0') {
    // numlen is the least width, filled with zeros: 3 makes area 7 "007".
    std::snprintf(area_name, sizeof area_name, "%0*d", group.numlen,
                  area_number);
    return;
  }
  // The tag and the strip prefix compared as both are written, dots and
  // blanks as underscores, letter case aside; in one pass, as every area
  // of every definition is named so.
  std::size_t matched = 0;
  while (group.strip[matched] != '\0' && tag[matched] != '\0' &&
         ascii_lower(underscored(tag[matched])) == ascii_lower(underscored(group.strip[matched]))) {
    ++matched;
  }
  // The prefix comes off only when all of it matched; a partial match keeps the whole tag. With
  // strip "FIDO." the tag "fido_chat" becomes "chat", while "FIDONEWS" stays as it is. An empty
  // strip matches at once and removes nothing.
  const std::size_t from = group.strip[matched] == '\0' ? matched : 0;
  std::size_t i = 0;
  for (; tag[from + i] != '\0'; ++i) area_name[i] = underscored(tag[from + i]);
  area_name[i] = '\0';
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
