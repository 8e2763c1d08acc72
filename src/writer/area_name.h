#pragma once

#include <cstddef>

#include "config/area_block.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"

namespace tolvane::writer {

// Room for any area name: never longer than the area tag, and a numbered
// name has at most nine digits.
inline constexpr std::size_t kAreaNameCapacity = fastecho::kAreaNameWidth + 1;

// Copies source with every '.' and ' ' turned into '_'. destination must
// have room for source and its terminator. Returns destination.
char* copy_underscored(const char* source, char* destination);

// The name under which an area stands in its division: its number when the
// group strips "#", otherwise its underscored tag without the group's strip
// prefix.
void derive_area_name(const char (&tag)[kAreaNameCapacity], const config::GroupSettings& group,
                      int area_number, char (&area_name)[kAreaNameCapacity]);

// The name an area is written under: its block's name where it has one,
// else the name derived from its tag or number.
void area_name_of(const fastecho::FeArea& area, const config::GroupSettings& group,
                  int area_number, const config::AreaSettings* own,
                  char (&area_name)[kAreaNameCapacity]);

}  // namespace tolvane::writer
