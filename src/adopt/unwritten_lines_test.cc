/*
 * Holds differ_in_unwritten_lines_alone() to its answers for a table of old files, each compared
 * with the same new file, and then for two pairs of their own. Comments outside an area, which may
 * differ, are set against a comment inside one, a statement and missing text, which may not.
 */
#include "adopt/unwritten_lines.h"

#include <gtest/gtest.h>

namespace tolvane::adopt {
namespace {

TEST(UnwrittenLines, AreCommentsOutsideAreasAlone) {
  const std::string now =
      "MsgDivisionBegin A Normal . Text\n\nMsgArea X\nTag     X\nEnd MsgArea\n\nMsgDivisionEnd\n";
  // The shorter file lacks 16 bytes: the 15 of the MsgDivisionEnd line with its line end, and the
  // blank line before it. The old text then runs out while the new one goes on.
  const struct {
    const char* what;
    std::string old;
    bool alone;
  } cases[] = {
      {"the same file", now, true},
      {"a comment in front", "% by hand\n" + now, true},
      {"a comment between an area and the division's end",
       "MsgDivisionBegin A Normal . Text\n\nMsgArea X\nTag     X\nEnd MsgArea\n; x\n\n"
       "MsgDivisionEnd\n",
       true},
      {"a comment at the end without a line end", now + "% by hand", true},
      {"a comment inside an area, which a take line could write",
       "MsgDivisionBegin A Normal . Text\n\nMsgArea X\n% x\nTag     X\nEnd MsgArea\n\n"
       "MsgDivisionEnd\n",
       false},
      {"a statement of its own", now + "Include more.ctl\n", false},
      {"a file shorter than the new one", now.substr(0, now.size() - 16), false},
      {"a comment alone against a longer file", "% x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(differ_in_unwritten_lines_alone(c.old, now), c.alone) << c.what;
  }
  EXPECT_TRUE(differ_in_unwritten_lines_alone("% x", ""));
  // "End;x" ends an area, as the compiler reads it: a comment behind it is
  // outside.
  const std::string ended = "MsgArea X\nTag     X\nEnd;x\n";
  EXPECT_TRUE(differ_in_unwritten_lines_alone(ended + "; x\n", ended));
}

}  // namespace
}  // namespace tolvane::adopt
