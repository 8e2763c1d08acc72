/*
 * Calls parse_message_flags directly and checks both its result and the bits it leaves in flags.
 */
#include "config/message_flags.h"

#include <gtest/gtest.h>

namespace tolvane::config {
namespace {

TEST(ParseMessageFlags, TakesShortenedWords) {
  struct Case {
    const char* line;
    MessageFlags flags;
  } cases[] = {{"local p", kFlagPub},   {"local pv", kFlagPvt},
               {"local a", kFlagAlias}, {"local at", kFlagAttach},
               {"local r", kFlagRealName}, {"local PUB ATTACH", kFlagPub | kFlagAttach}};
  for (const Case& c : cases) {
    MessageFlags flags = 0;
    // Parsing starts at 6, just behind "local ".
    EXPECT_EQ(parse_message_flags(c.line, flags, 6), kGroupRead) << c.line;
    EXPECT_EQ(flags, c.flags) << c.line;
  }
}

TEST(ParseMessageFlags, StopsAtTheFirstBadWordOrCombination) {
  // Realname stands for an earlier line's flag, which alias then clashes with.
  MessageFlags flags = kFlagRealName;
  EXPECT_EQ(parse_message_flags("local pub alias", flags, 6),
            kIllegalFlagCombination);
  flags = 0;
  EXPECT_EQ(parse_message_flags("local pvt pubs pub", flags, 6), kUnknownFlag);
  // The good word before the bad one counts; pub behind it is not reached.
  EXPECT_EQ(flags, kFlagPvt);
  flags = kFlagAttach;
  // Position 6 lies past the five characters, so nothing is read.
  EXPECT_EQ(parse_message_flags("local", flags, 6), kGroupRead);
  EXPECT_EQ(flags, kFlagAttach);
}

}  // namespace
}  // namespace tolvane::config
