#pragma once

#include <cstddef>
#include <string>

#include "config/group_reader.h"
#include "config/group_settings.h"

namespace tolvane::config {

// Adds the flag words (pub, pvt, realname, alias, attach, username; each
// may be shortened, the first in that order that begins so counting) of a
// normalised "local", "netmail" or "echomail" line, beginning at start, to
// flags. Returns kGroupRead, kUnknownFlag or
// kIllegalFlagCombination.
int parse_message_flags(const char* line, MessageFlags& flags,
                        std::size_t start);

// The words of a "local", "netmail", "echomail" or "flags" line for flags,
// in full and in that order.
std::string flag_words(MessageFlags flags);

}  // namespace tolvane::config
