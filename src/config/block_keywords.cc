/*
 * Translates between the keywords of a group block and their enum values through one table,
 * searched from the top in both directions. A keyword added to the enum needs a row here, or its
 * lines come out as kNone.
 */
#include "config/block_keywords.h"

#include "config/config_line.h"

namespace tolvane::config {
namespace {

struct KeywordWord {
  BlockKeyword keyword;
  const char* word;
};

constexpr KeywordWord kBlockKeywords[] = {
    {BlockKeyword::kOrigin, "origin"},     {BlockKeyword::kAcs, "acs"},
    {BlockKeyword::kDesc, "desc"},         {BlockKeyword::kName, "name"},
    {BlockKeyword::kStrip, "strip"},       {BlockKeyword::kHighbit, "highbit"},
    {BlockKeyword::kNumlen, "numlen"},     {BlockKeyword::kAreaacs, "areaacs"},
    {BlockKeyword::kReadonly, "readonly"}, {BlockKeyword::kAreadesc, "areadesc"},
    {BlockKeyword::kLocal, "local"},       {BlockKeyword::kNetmail, "netmail"},
    {BlockKeyword::kEchomail, "echomail"}, {BlockKeyword::kTake, "take"},
    {BlockKeyword::kFeorigin, "feorigin"}, {BlockKeyword::kDivision, "division"},
    {BlockKeyword::kNotag, "notag"},       {BlockKeyword::kNoorigin, "noorigin"}};

}  // namespace

// The match starts at the line's first character, so blanks in front must be gone already;
// "areaacs 10" therefore never matches "acs".
BlockKeyword block_keyword_of(const char* line) {
  for (const KeywordWord& entry : kBlockKeywords) {
    if (matches_keyword(line, entry.word)) return entry.keyword;
  }
  return BlockKeyword::kNone;
}

// kNone has no row and gives "".
const char* block_keyword_word(BlockKeyword keyword) {
  for (const KeywordWord& entry : kBlockKeywords) {
    if (entry.keyword == keyword) return entry.word;
  }
  return "";
}

}  // namespace tolvane::config
