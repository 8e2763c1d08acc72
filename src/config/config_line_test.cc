/*
 * Pins down the line rules that configuration files depend on: how whitespace collapses, how
 * loosely keywords match, and how values are cut and trimmed. The cases are small literal texts
 * with no file behind them.
 */
#include "config/config_line.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::config {
namespace {

std::string normalized(const std::string& raw) {
  char out[kLineCapacity];
  return normalize_line(raw.c_str(), out);
}

TEST(NormalizeLine, CollapsesWhitespaceButKeepsCarriageReturns) {
  EXPECT_EQ(normalized(""), "");
  EXPECT_EQ(normalized(" \t\n\x1A "), "");
  EXPECT_EQ(normalized("   FEPATH    D:\\FE\\   \n"), "FEPATH D:\\FE\\");
  EXPECT_EQ(normalized("name\tMain \t Echos\x1A\n"), "name Main Echos");
  // The line feed goes but the carriage return stays, as it is not whitespace to normalize_line.
  // Removing it is left to later steps.
  EXPECT_EQ(normalized("origin x\r\n"), "origin x\r");
  EXPECT_EQ(normalized("a\rb"), "a\rb");
}

struct ExtractCase {
  const char* line;
  const char* keyword;
  std::size_t limit;
  int result;
  const char* stored;
};

class ExtractKeywordValue : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractKeywordValue, MatchesCutsAndTrims) {
  const ExtractCase& c = GetParam();
  // The filler shows whether the function wrote at all: a mismatch must leave it in place, while
  // an empty value must overwrite it with an empty string.
  char destination[256] = "untouched";
  EXPECT_EQ(extract_keyword_value(c.line, c.keyword, destination, c.limit),
            c.result)
      << c.line;
  EXPECT_STREQ(destination, c.stored) << c.line;
}

// "FEPATHX" and "ORIGINS BBS" fix the prefix match: the rest of the word becomes part of the
// value. The two cases with small limits show the cut, and that trimming follows it. A value of
// one backslash is trimmed to nothing and counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractKeywordValue,
    ::testing::Values(
        ExtractCase{"FEPATH D:\\FE\\", "FEPATH", 200, kValueStored, "D:\\FE"},
        ExtractCase{"fepath d:\\fe", "FEPATH", 200, kValueStored, "d:\\fe"},
        ExtractCase{"FEPATHX", "FEPATH", 200, kValueStored, "X"},
        ExtractCase{"ORIGINS BBS", "ORIGIN", 60, kValueStored, "S BBS"},
        ExtractCase{"FEPATH D:\\My Dir", "FEPATH", 200, kValueStored,
                    "D:\\My Dir"},
        ExtractCase{"ORIGIN x\r", "ORIGIN", 60, kValueStored, "x"},
        ExtractCase{"ORIGIN abcdef", "ORIGIN", 4, kValueStored, "abcd"},
        ExtractCase{"ORIGIN abc \\x", "ORIGIN", 5, kValueStored, "abc"},
        ExtractCase{"FEPATH", "FEPATH", 200, kValueEmpty, ""},
        ExtractCase{"FEPATH \\", "FEPATH", 200, kValueEmpty, ""},
        ExtractCase{"FEPAT", "FEPATH", 200, kKeywordMismatch, "untouched"},
        ExtractCase{"; FEPATH x", "FEPATH", 200, kKeywordMismatch,
                    "untouched"}));

TEST(MatchesKeyword, IgnoresCaseAndNeedsNothingBehind) {
  EXPECT_TRUE(matches_keyword("names", "name"));
  EXPECT_TRUE(matches_keyword("NAME x", "name"));
  EXPECT_FALSE(matches_keyword("nam", "name"));
  EXPECT_FALSE(matches_keyword("", "name"));
}

TEST(YesOrNo, TakesTheWholeWordInAnyCase) {
  EXPECT_EQ(yes_or_no("yes"), std::optional<bool>(true));
  EXPECT_EQ(yes_or_no("YeS"), std::optional<bool>(true));
  EXPECT_EQ(yes_or_no("No"), std::optional<bool>(false));
  // Single letters and words that merely begin with yes or no give no answer, unlike keyword
  // matching, which accepts a prefix.
  for (const char* other : {"", "y", "n", "yess", "no no", "noo", "on"}) {
    EXPECT_EQ(yes_or_no(other), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace tolvane::config
