/*
 * Checks parse_message_flags on lines that are already normalised: which shortened words it takes,
 * how the name words exclude each other, and what is left in flags when it stops early. Each call
 * passes the caller's flags in, preset where earlier lines matter.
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
    // Six is the position just behind "local ", where the first flag word begins.
    EXPECT_EQ(parse_message_flags(c.line, flags, 6), kGroupRead) << c.line;
    EXPECT_EQ(flags, c.flags) << c.line;
  }
}

// username writes neither name word; no shortened form of another word
// becomes it, and it goes with any word but another name word.
TEST(ParseMessageFlags, TakesUserNameBesideTheOtherWords) {
  struct Case {
    const char* line;
    int result;
    MessageFlags flags;
  } cases[] = {{"local username", kGroupRead, kFlagUserName},
               {"local u", kGroupRead, kFlagUserName},
               {"local pvt username attach", kGroupRead, kFlagPvt | kFlagUserName | kFlagAttach},
               {"local pub pvt user", kGroupRead, kFlagPub | kFlagPvt | kFlagUserName},
               {"local a", kGroupRead, kFlagAlias},
               {"local r", kGroupRead, kFlagRealName},
               {"local usernames", kUnknownFlag, 0},
               {"local username realname", kIllegalFlagCombination, kFlagUserName | kFlagRealName},
               {"local alias u", kIllegalFlagCombination, kFlagAlias | kFlagUserName}};
  for (const Case& c : cases) {
    MessageFlags flags = 0;
    EXPECT_EQ(parse_message_flags(c.line, flags, 6), c.result) << c.line;
    // Checked on errors too: a clashing name word has already been added when the call returns, an
    // unknown word adds nothing.
    EXPECT_EQ(flags, c.flags) << c.line;
  }
}

TEST(ParseMessageFlags, StopsAtTheFirstBadWordOrCombination) {
  // Stands for an earlier line with realname, so alias clashes although this line names it alone.
  MessageFlags flags = kFlagRealName;
  EXPECT_EQ(parse_message_flags("local pub alias", flags, 6),
            kIllegalFlagCombination);
  flags = 0;
  EXPECT_EQ(parse_message_flags("local pvt pubs pub", flags, 6), kUnknownFlag);
  // Reading stops at "pubs", so the pub behind it is not added.
  EXPECT_EQ(flags, kFlagPvt);
  flags = kFlagAttach;
  // Start lies past the end of the five-character line, so no word is read and flags stay as they
  // were.
  EXPECT_EQ(parse_message_flags("local", flags, 6), kGroupRead);
  EXPECT_EQ(flags, kFlagAttach);
}

}  // namespace
}  // namespace tolvane::config
