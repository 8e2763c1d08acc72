#include "maximus/ctl_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane::maximus {
namespace {

TEST(CtlReader, ReadsDivisionsAreasAndStatementsWithTheirLines) {
  const CtlFile file = read_ctl(
      "% banner\n\nMsgArea Loose\nEnd\n"
      "MsgDivisionBegin Fido_Net Normal . Fido echoes\n\n"
      "MsgArea OS2\nTag     FIDO.OS2\n; a comment\nDesc    OS/2 users\nEnd MsgArea\n"
      "MsgDivisionEnd\n");
  ASSERT_EQ(file.divisions.size(), 2u);
  EXPECT_EQ(file.divisions[0].areas.at(0).name, "Loose");
  const CtlDivision& division = file.divisions[1];
  EXPECT_EQ(division.line, 5);
  EXPECT_EQ(division.fields.name, "Fido_Net");
  EXPECT_EQ(division.fields.access, "Normal");
  EXPECT_EQ(division.fields.display, ".");
  EXPECT_EQ(division.fields.desc, "Fido echoes");
  EXPECT_EQ(division.fields.count, 4u);
  ASSERT_EQ(division.areas.size(), 1u);
  const CtlArea& area = division.areas[0];
  EXPECT_EQ(area.line, 7);
  const AreaStatements statements(area);
  ASSERT_EQ(statements.size(), 2u);
  EXPECT_EQ(statements[0].statement, Statement::kTag);
  EXPECT_EQ(statements[1].line, 10);
  EXPECT_EQ(statements[1].keyword(), "Desc");
  EXPECT_EQ(statements[1].statement, Statement::kDesc);
  EXPECT_EQ(statements[1].value(), "OS/2 users");
}

// A division is found in another file by its full name, letter case
// aside, whether its parts stand nested or in one dotted name.
TEST(CtlReader, FindsEachDivisionByItsFullNameInAnotherFile) {
  const CtlFile file = read_ctl_outline(
      "MsgDivisionBegin Fido Normal . x\nMsgDivisionBegin Net Normal . x\n"
      "MsgDivisionEnd\nMsgDivisionEnd\nMsgDivisionBegin Gone Normal . x\nMsgDivisionEnd\n"
      "MsgDivisionBegin Fido Normal . x\nMsgDivisionEnd\n");
  const CtlFile other = read_ctl_outline(
      "MsgDivisionBegin FIDO.net Normal . x\nMsgDivisionEnd\n");
  const std::vector<std::size_t> keys = division_keys_in(file, other);
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0], DivisionNames::kRoot);
  for (std::size_t d = 1; d < keys.size(); ++d) {
    EXPECT_EQ(keys[d], other.names.find(full_name(file, d))) << d;
  }
  EXPECT_EQ(keys[2], other.divisions[1].name_key);
  EXPECT_EQ(keys[3], DivisionNames::kNone);
  EXPECT_EQ(keys[1], keys[4]);
  EXPECT_NE(keys[1], DivisionNames::kNone);
}

// An outline keeps no statements: they are read from the area's text when
// asked, the same as a whole read gives them.
TEST(CtlReader, GivesAnOutlinesStatementsWhenAsked) {
  const std::string text = "MsgArea A\nDescription x\n  bogus\nStyle Pvt\nEnd\n";
  const CtlFile whole = read_ctl(text), outline = read_ctl_outline(text);
  const AreaStatements from_whole(whole.divisions[0].areas.at(0));
  const AreaStatements from_outline(outline.divisions[0].areas.at(0));
  ASSERT_EQ(from_outline.size(), 3u);
  ASSERT_EQ(from_whole.size(), 3u);
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(from_outline[s].text(), from_whole[s].text());
    EXPECT_EQ(from_outline[s].statement, from_whole[s].statement);
  }
  EXPECT_EQ(from_outline[1].statement, Statement::kUnknown);
}

TEST(CtlReader, TakesTheRestOfALongLineAsAStatementOfItsOwn) {
  const CtlFile file = read_ctl("MsgArea A\nDesc    " + std::string(200, 'd') + "\nEnd\n");
  const AreaStatements statements(file.divisions[0].areas.at(0));
  ASSERT_EQ(statements.size(), 2u);
  EXPECT_FALSE(statements[0].continuation);
  EXPECT_EQ(statements[0].text().size(), kAreaLineLimit);
  EXPECT_TRUE(statements[1].continuation);
  EXPECT_EQ(statements[1].text(), std::string(89, 'd'));
}

// Maximus compares names and keywords without case, and only ASCII letters
// have one.
TEST(CtlWords, CompareAndFoldAsciiLettersOnly) {
  EXPECT_TRUE(is_word("msgAREA", "MsgArea"));
  EXPECT_FALSE(is_word("MsgAre", "MsgArea"));
  // ascii_upper changes only a to z, so these two bytes stay different.
  EXPECT_FALSE(is_word("\xe9", "\xc9"));
  EXPECT_EQ(upper_case("Fido.os2 \xe9"), "FIDO.OS2 \xe9");
  EXPECT_EQ(trim_blanks(" \t Path  x \t"), "Path  x");
  EXPECT_EQ(trim_blanks(" \t "), "");
}

// Outside areas a line whose first character is ASCII punctuation is passed
// over; a letter of another set is not punctuation in the compiler's locale.
TEST(CtlWords, PassOverOuterLinesOfAsciiPunctuationOnly) {
  for (const char* line : {"; x", "  % x", "\t!", "~", "-- x", "_x"}) {
    EXPECT_TRUE(outer_line_is_passed_over(line)) << line;
  }
  for (const char* line : {"", "   ", "1 ; x", "MsgArea A", "\xa1x", "\xd7"}) {
    EXPECT_FALSE(outer_line_is_passed_over(line)) << line;
  }
}

}  // namespace
}  // namespace tolvane::maximus
