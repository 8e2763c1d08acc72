#pragma once

#include <cstddef>

namespace tolvane::config {

// The keywords of an "fegroup" block, in the order the first pass tries
// them. No keyword is the beginning of another.
inline constexpr const char* kFirstPassBlockKeywords[] = {
    "origin",  "acs",      "desc",     "name",  "strip",
    "highbit", "numlen",   "areaacs",  "readonly",
    "areadesc", "local",   "netmail",  "echomail", "take", "feorigin",
    "division"};

inline constexpr const char kBlockEnd[] = "end fegroup";
inline constexpr std::size_t kBlockEndLength = sizeof kBlockEnd - 1;

}  // namespace tolvane::config
