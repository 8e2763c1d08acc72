/*
 * Runs small configuration texts through first_pass and checks what becomes of their area blocks.
 * One test reads a full block and compares each stored setting, a table of faulty blocks checks
 * the error number and the line reported with it, and the last test marks off the word "area" from
 * longer keywords that begin with it. The helpers block and takes build the faulty texts, so a
 * case names just the lines that matter to it.
 */
#include "config/area_block.h"

#include <gtest/gtest.h>

#include <string>

#include "config/global_settings.h"
#include "config/group_reader.h"
#include "support/first_pass.h"

namespace tolvane::config {
namespace {

using testing::FirstPass;
using testing::first_pass;

std::string chars(std::size_t count) { return std::string(count, 'c'); }

TEST(AreaBlock, GivesOneAreaEachSettingOfItsOwn) {
  // Mixed letter case, doubled blanks, a comment and an empty line are there on purpose: none of
  // them may change the values read.
  const FirstPass pass = first_pass(
      "area  fido.os2  \n"
      " name OS2 users\n"
      " acs %r\n"
      " desc The   OS/2 corner\n"
      " origin Our own\n"
      " flags pvt a\n"
      " flags at\n"
      " highbit no\n"
      " readonly no\n"
      " notag\n"
      " noorigin no\n"
      " take Renum Max 100\n"
      " ; a comment\n"
      "\n"
      " take Override MESSAGE Msg_Enter Sysop\n"
      "END AREA\n"
      "area OTHER\n leave\nend area\n");
  ASSERT_EQ(pass.result, kGlobalsRead) << pass.err;
  EXPECT_EQ(pass.out, "") << "the first pass knows the block";
  const AreaSettings* own = pass.settings.areas.of_tag("FIDO.OS2");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->tag, "fido.os2");
  EXPECT_EQ(own->name, "OS2 users");
  EXPECT_EQ(own->acs, "%r");
  // The run of three blanks in the input comes back as one.
  EXPECT_EQ(own->desc, "The OS/2 corner");
  EXPECT_EQ(own->origin, "Our own");
  // The two flags lines add up; the second does not replace the first.
  EXPECT_EQ(own->flags, kFlagPvt | kFlagAlias | kFlagAttach);
  EXPECT_EQ(own->highbit, 'n');
  // 0 and not -1: "no" is an answer of the block's own, which overrides the group's.
  EXPECT_EQ(own->readonly, 0);
  EXPECT_EQ(own->notag, 1);
  EXPECT_EQ(own->noorigin, 0);
  EXPECT_EQ(own->take, (std::vector<std::string>{"Renum Max 100", "Override MESSAGE Msg_Enter Sysop"}));
  EXPECT_EQ(own->lines.block, 1);
  EXPECT_EQ(own->lines.take[1], 15);
  EXPECT_FALSE(own->leave);
  ASSERT_NE(pass.settings.areas.of_tag("other"), nullptr);
  EXPECT_TRUE(pass.settings.areas.of_tag("other")->leave);
  // A tag is found as a whole, not by its beginning.
  EXPECT_EQ(pass.settings.areas.of_tag("fido"), nullptr);
  // A FastEcho tag with blanks at its ends, which a block's line loses.
  EXPECT_EQ(pass.settings.areas.of_tag(" OTHER "), pass.settings.areas.of_tag("other"));
}

struct ErrorCase {
  const char* what;
  std::string text;
  int error;
  std::string line;  // the line the report shows
};

class AreaBlockError : public ::testing::TestWithParam<ErrorCase> {};

// The pass itself returns one result for each of these cases; the number that tells them apart is
// in area_block_error.
TEST_P(AreaBlockError, EndsThePassWithItsNumber) {
  const FirstPass pass = first_pass(GetParam().text);
  EXPECT_EQ(pass.result, kAreaBlockFailed) << GetParam().what;
  EXPECT_EQ(pass.settings.area_block_error.code, GetParam().error) << GetParam().what;
  EXPECT_EQ(pass.settings.area_block_error.text, GetParam().line) << GetParam().what;
}

// Ends the body with a line feed of its own, so an empty body gives a block with one empty line.
std::string block(const std::string& body) { return "area X\n" + body + "\nend area\n"; }

std::string takes(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) body += " take line\n";
  return block(body);
}

// Each length case is one character over its limit, such as 41 for a name of at most 40. The
// expected line is the raw one, with its leading blank and line feed. For realname with alias it
// is the second flags line, where the clash first shows; for a missing end it is the header, since
// no single line inside the block is at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaBlockError,
    ::testing::Values(
        ErrorCase{"name over 40", block(" name " + chars(41)), kNameTooLong, " name " + chars(41) + "\n"},
        ErrorCase{"acs over 40", block(" acs " + chars(41)), kAcsTooLong, " acs " + chars(41) + "\n"},
        ErrorCase{"desc over 70", block(" desc " + chars(71)), kDescTooLong, " desc " + chars(71) + "\n"},
        ErrorCase{"origin over 60", block(" origin " + chars(61)), kOriginTooLong,
                  " origin " + chars(61) + "\n"},
        ErrorCase{"an unknown flag", block(" flags pubs"), kUnknownFlag, " flags pubs\n"},
        ErrorCase{"realname and alias", block(" flags realname\n flags alias"),
                  kIllegalFlagCombination, " flags alias\n"},
        ErrorCase{"highbit maybe", block(" highbit maybe"), kBadHighbit, " highbit maybe\n"},
        ErrorCase{"take over 80", block(" take " + chars(81)), kTakeTooLong, " take " + chars(81) + "\n"},
        ErrorCase{"an eleventh take", takes(11), kTooManyTakeLines, " take line\n"},
        ErrorCase{"an unknown keyword", block(" areaacs 10"), kAreaUnknownKeyword, " areaacs 10\n"},
        ErrorCase{"a group line inside", block("fegroup B"), kAreaUnknownKeyword, "fegroup B\n"},
        ErrorCase{"a second block for one tag", block("") + "area x\nend area\n", kAreaTagTwice,
                  "area x\n"},
        ErrorCase{"no end", "area X\n name a\n", kAreaWithoutEnd, "area X\n"},
        ErrorCase{"no tag", "area\nend area\n", kAreaWithoutTag, "area\n"}));

TEST(AreaBlock, IsBegunOnlyByTheWordAndATag) {
  EXPECT_TRUE(begins_area_block("area X"));
  EXPECT_TRUE(begins_area_block("AREA X"));
  // The bare word has to count as a header, or read_area_block could not report the missing tag.
  EXPECT_TRUE(begins_area_block("area"));
  EXPECT_FALSE(begins_area_block("areaacs 10")) << "a misplaced block keyword, warned of as before";
  EXPECT_FALSE(begins_area_block("areadesc 2"));
  // Outside a block the misplaced keyword draws a message, yet the pass goes on to read the
  // INCLUDE line.
  const FirstPass pass = first_pass("areaacs 10\nINCLUDE  local.ctl\n");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_NE(pass.out.find("Error in line: areaacs 10"), std::string::npos);
  EXPECT_EQ(pass.settings.includes, (std::vector<std::string>{"local.ctl"}));
  EXPECT_EQ(first_pass("INCLUDE\n").result, kGlobalLineError);
}

}  // namespace
}  // namespace tolvane::config
