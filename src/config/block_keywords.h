#pragma once

#include <cstddef>

namespace tolvane::config {

// The keywords of an "fegroup" block: the first pass takes the lines that
// begin with one, the group reader applies them.
enum class BlockKeyword {
  kNone,
  kOrigin,
  kAcs,
  kDesc,
  kName,
  kStrip,
  kHighbit,
  kNumlen,
  kAreaacs,
  kReadonly,
  kAreadesc,
  kLocal,
  kNetmail,
  kEchomail,
  kTake,
  kFeorigin,
  kDivision,
  kNotag,
  kNoorigin,
};

// The keyword a block line begins with, letter case ignored, nothing needed
// behind it; kNone for a line of no keyword. No keyword is the beginning of
// another, so a line has at most one.
BlockKeyword block_keyword_of(const char* line);

// The keyword as written, "acs" for kAcs.
const char* block_keyword_word(BlockKeyword keyword);

inline constexpr char kBlockEnd[] = "end fegroup";
inline constexpr std::size_t kBlockEndLength = sizeof kBlockEnd - 1;

}  // namespace tolvane::config
