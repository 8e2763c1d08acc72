/*
 * Checks the first pass by feeding it small configuration texts through the first_pass helper and
 * comparing the outcome: the result code, the text on both output streams, the stored settings and
 * the record kept for tools. Each expected output is compared whole, so an additional warning
 * fails a test just as a missing one does. The cases run from silent lines and plain keywords
 * through block boundaries to the errors that stop the pass, and end with line numbers and NUL
 * bytes.
 */
#include "config/global_settings.h"

#include "config/config_line.h"

#include <gtest/gtest.h>

#include <string>

#include "support/first_pass.h"

namespace tolvane::config {
namespace {

using testing::FirstPass;
using testing::first_pass;

// The exact warning for a line, which must be given as normalised: "bogus   words" in the text is
// reported as "bogus words".
std::string warning(const std::string& line) {
  return "Error in line: " + line + "\n - Keyword unknown or misplaced!\n";
}

TEST(FirstPass, BlankAndCommentLinesAreSilent) {
  const FirstPass pass = first_pass("\n   \n; comment\n\t;x\r\n\x1A");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.out + pass.err, "");
  EXPECT_STREQ(pass.settings.origin, "");
  EXPECT_STREQ(pass.settings.fepath, "");
  EXPECT_STREQ(pass.settings.maxpath, "");
}

// Covers normalisation and order together: keywords match in either case, blanks at the ends and a
// trailing backslash go, the later MAXPATH replaces the earlier one, and 75 characters of origin
// are cut to 60. "End   FeGroup" must close the block, or the maxpath line behind it would draw a
// warning.
TEST(FirstPass, StoresGlobalKeywordsWhereverTheyStand) {
  const FirstPass pass = first_pass(
      "   FEPATH    D:\\FE\\   \r\n"
      "fegroup A\nacs 0\nEnd   FeGroup\n"
      "maxpath d:\\max\n"
      "group B, 0, x\n"
      "MAXPATH e:\\max\\\n"
      "ORIGIN " + std::string(75, 'o') + "\n");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.out, "");
  EXPECT_STREQ(pass.settings.fepath, "D:\\FE");
  EXPECT_STREQ(pass.settings.maxpath, "e:\\max");
  EXPECT_EQ(std::string(pass.settings.origin), std::string(60, 'o'));
}

// The first "end fegroup" has no block to close, and "acs 10" follows a one-line group, which
// opens none. Block B then stays open over the next three lines, so FEPATH is not stored and
// "fegroup C" starts nothing; the last line closes B silently.
TEST(FirstPass, WarnsAboutMisplacedLinesAndGoesOn) {
  const FirstPass pass = first_pass(
      "end fegroup\n"
      "group A, 0, x\n"
      "acs 10\n"
      "fegroup B\n"
      "FEPATH x\n"
      "fegroup C\n"
      "bogus   words\n"
      "end fegroup\n");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.out, warning("end fegroup") + warning("acs 10") + warning("FEPATH x") +
                          warning("fegroup C") + warning("bogus words"));
  EXPECT_STREQ(pass.settings.fepath, "");
}

// The group reader ends a block at any line that begins with "end fegroup":
// so does the first pass, and what follows stands outside the block.
TEST(FirstPass, EndsABlockWhereTheGroupReaderDoes) {
  // Only the first end line finds an open block. MAXPATH behind it is therefore stored as a global
  // value, while "acs Sysop" and the second end line are misplaced.
  const FirstPass pass = first_pass(
      "fegroup A\n"
      "end fegroup A\n"
      "MAXPATH max\n"
      "acs Sysop\n"
      "end fegroup\n");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_STREQ(pass.settings.maxpath, "max");
  EXPECT_EQ(pass.out, warning("end fegroup A") + warning("acs Sysop") + warning("end fegroup"));
  ASSERT_EQ(pass.record.skipped.size(), 3u);
  EXPECT_TRUE(pass.record.skipped[0].ends_block);
  EXPECT_FALSE(pass.record.skipped[1].ends_block);
  EXPECT_FALSE(pass.record.skipped[2].ends_block);
}

TEST(FirstPass, EmptyOriginClearsItAndWarns) {
  const FirstPass pass = first_pass("ORIGIN My BBS\nORIGIN\n");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.out, warning("ORIGIN"));
  EXPECT_STREQ(pass.settings.origin, "");
}

// A lone backslash counts as no value, like a missing one. The bogus line behind each case would
// draw a warning if the pass went on.
TEST(FirstPass, EmptyDirectoryEndsThePass) {
  for (const char* line : {"FEPATH", "FEPATH \\", "MAXPATH", "maxpath \t\\ "}) {
    const FirstPass pass = first_pass(std::string("ORIGIN x\n") + line +
                                      "\r\nbogus\n");
    EXPECT_EQ(pass.result, kGlobalLineError) << line;
    char normalized[kLineCapacity];
    // The message shows the line as normalised, so the expected text is put through the same
    // function.
    EXPECT_EQ(pass.err, std::string("Error in tolvane.cfg - line:") +
                            normalize_line(line, normalized))
        << line;
    EXPECT_EQ(pass.out, "") << "the pass stops at the error";
  }
}

TEST(FirstPass, FeoriginTakesYesOrNoAndWarnsAboutAnythingElse) {
  const FirstPass on = first_pass("FEORIGIN yes\nfeorigin YES\\ \nFEORIGIN\nFEORIGIN maybe\n"
                                  "fegroup A\nfeorigin no\nFEORIGIN no\nend fegroup\n");
  EXPECT_EQ(on.result, kGlobalsRead);
  EXPECT_TRUE(on.settings.feorigin) << "neither a bad value nor a block keyword turns it off";
  EXPECT_EQ(on.out, warning("FEORIGIN") + warning("FEORIGIN maybe"))
      << "inside a block the line is the block's own keyword";
  EXPECT_FALSE(first_pass("FEORIGIN yes\nFEORIGIN No\n").settings.feorigin);
  EXPECT_FALSE(first_pass("").settings.feorigin);
}

TEST(FirstPass, KnowsDivisionAsABlockKeyword) {
  const FirstPass pass = first_pass("fegroup A\ndivision no\nend fegroup\ndivision no\n");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.out, warning("division no")) << "outside a block it is no keyword";
}

TEST(FirstPass, PathmapStoresEachMappingInFileOrder) {
  const FirstPass pass = first_pass(
      "PATHMAP C:\\MAX\\MSG\\ /var/max/msg\n"
      "pathmap   \\   /  \n"
      "PATHMAP d:\\ M:\\My  Dir\\\n");
  ASSERT_EQ(pass.result, kGlobalsRead) << pass.err;
  EXPECT_EQ(pass.out, "");
  ASSERT_EQ(pass.settings.path_mapping_count, 3u);
  const PathMapping* maps = pass.settings.path_mappings;
  EXPECT_STREQ(maps[0].from, "C:\\MAX\\MSG");
  EXPECT_STREQ(maps[0].to, "/var/max/msg");
  EXPECT_EQ(maps[0].to_first, '/');
  // A root loses its only character and becomes an empty string; to_first still holds the '/' that
  // was written, which keeps "/" recognisable.
  EXPECT_STREQ(maps[1].from, "");
  EXPECT_STREQ(maps[1].to, "");
  EXPECT_EQ(maps[1].to_first, '/');
  EXPECT_STREQ(maps[2].from, "d:");
  EXPECT_STREQ(maps[2].to, "M:\\My Dir") << "a <to> may hold a blank";
}

TEST(FirstPass, PathmapThatCannotBeTakenEndsThePass) {
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "PATHMAP C:\\" + std::to_string(i) + " /x\n";
  // Exactly 55 characters: 3 for "C:\", 51 letters and the closing backslash. The case that
  // appends an "x" has 56 and is one too long.
  const std::string words55 = "C:\\" + std::string(51, 'f') + "\\";
  struct Case {
    std::string before;
    std::string line;
  };
  // In order: no value, no target, a target of a lone backslash, 56 characters on the left, 56 on
  // the right, and a seventeenth mapping after sixteen good ones.
  for (const Case& c : {Case{"", "PATHMAP"}, Case{"", "PATHMAP C:\\MAX"},
                        Case{"", "PATHMAP C:\\MAX \\"},
                        Case{"", "PATHMAP " + words55 + "x /to"},
                        Case{"", "PATHMAP C:\\ /" + std::string(55, 't')},
                        Case{sixteen, "PATHMAP C:\\16 /x"}}) {
    const FirstPass pass = first_pass(c.before + c.line + "\nbogus\n");
    EXPECT_EQ(pass.result, kGlobalLineError) << c.line;
    EXPECT_EQ(pass.err, "Error in tolvane.cfg - line:" + c.line) << c.line;
    EXPECT_EQ(pass.out, "") << c.line;
  }
  // 55 characters as written on either side are taken.
  const FirstPass longest = first_pass("PATHMAP " + words55 + " /" + std::string(54, 't') + "\n");
  EXPECT_EQ(longest.result, kGlobalsRead) << longest.err;
  EXPECT_EQ(first_pass(sixteen).settings.path_mapping_count, 16u);
}

// The line has 257 characters, 7 for "ORIGIN " and 250 for the value. The first 254 are read as
// one line, whose value is cut to 60; the remaining 3 form a line of their own that matches no
// keyword.
TEST(FirstPass, ContinuationPiecesOfLongLinesAreLinesOfTheirOwn) {
  const std::string value(250, 'v');
  const FirstPass pass = first_pass("ORIGIN " + value + "\n");
  EXPECT_EQ(std::string(pass.settings.origin), std::string(60, 'v'));
  EXPECT_EQ(pass.out, warning(std::string(3, 'v')));
}


TEST(FirstPass, RemembersTheLinesOfTheGlobalValues) {
  const FirstPass pass = first_pass("FEPATH a\nORIGIN one\nfegroup A\norigin x\nend fegroup\n"
                                    "ORIGIN two\nMAXPATH m\n");
  ASSERT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.record.lines.fepath, 1);
  EXPECT_EQ(pass.record.lines.origin, 6) << "the last value wins, a block's origin is not global";
  EXPECT_EQ(pass.record.lines.maxpath, 7);
}

// What a tool reports at a line: an ORIGIN without a value (warned of as
// unknown, yet it empties the origin), and lines a NUL byte cuts.
TEST(FirstPass, RecordsAnEmptiedOriginAndLinesWithANulByte) {
  using namespace std::string_literals;
  const FirstPass pass = first_pass("ORIGIN old\nORIGIN\nMAXPATH m\0x\n"s +
                                    "fegroup A\n acs Nor\0mal\nend fegroup\nNOSUCH\n"s +
                                    "area X\n acs Normal\0,/A\nend area\n"s);
  ASSERT_EQ(pass.result, kGlobalsRead);
  EXPECT_STREQ(pass.settings.origin, "");
  EXPECT_STREQ(pass.settings.maxpath, "m");
  // The skipped lines are the bare ORIGIN and NOSUCH; a line cut by a NUL byte isn't skipped, its
  // front part is still taken.
  ASSERT_EQ(pass.record.skipped.size(), 2u);
  EXPECT_TRUE(pass.record.skipped[0].empties_origin);
  EXPECT_EQ(pass.record.skipped[0].line, 2);
  EXPECT_FALSE(pass.record.skipped[1].empties_origin);
  EXPECT_EQ(pass.record.nul_lines, (std::vector<int>{3, 5, 9}));
}

}  // namespace
}  // namespace tolvane::config
