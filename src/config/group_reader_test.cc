/*
 * Feeds small config texts from memory to read_group_block and checks the result number, the
 * settings it fills and where the reader stands afterwards. The table cases go through parse,
 * which reads a single definition into cleared settings; in_block, chars and takes build texts for
 * it. Three tables cover the errors, the stored values and the messages, while the plain tests
 * look at one-line definitions, block headers and ends, several reads in turn and line numbers.
 * Tests that read twice keep their own reader, because the position in the text lives there.
 */
#include "config/group_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/memory_file.h"

namespace tolvane::config {
namespace {

struct Parsed {
  int result;
  GroupSettings settings;
  std::string line;  // the reader's last raw line
};

Parsed parse(const std::string& text) {
  testing::MemoryInputFile file(text);
  platform::LineReader reader(file);
  // The braces zero the whole struct first; clear_group_settings leaves the group letter alone, so
  // without them group_index would start undefined.
  Parsed parsed{0, GroupSettings{}, ""};
  clear_group_settings(parsed.settings);
  // A single call, so text behind the first definition stays unread; several cases put an "acs"
  // line there to show that.
  parsed.result = read_group_block(reader, parsed.settings);
  // Copied into the result because reader and file end with this call.
  parsed.line = reader.line();
  return parsed;
}

// The body comes without a final newline, which is added here; newlines inside it make a block of
// several lines.
std::string in_block(const std::string& body) {
  return "fegroup A\n" + body + "\nend fegroup\n";
}

Parsed parse_block(const std::string& body) { return parse(in_block(body)); }

// A run without blanks, so squeezing blanks cannot shorten it. Cases use a field's limit, such as
// 40 for acs, to fit exactly, and one more, 41, to fail.
std::string chars(std::size_t count) { return std::string(count, 'c'); }

struct ErrorCase {
  std::string text;
  int result;
};

class DefinitionError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DefinitionError, ReturnsItsNumber) {
  // The cases have no names, so the text is printed to tell which one failed.
  EXPECT_EQ(parse(GetParam().text).result, GetParam().result)
      << GetParam().text;
}

// Writes count - 1 numbered take lines and then last as line number count. takes(11, x) thus fills
// the ten rows of kTakeRows and puts x on the eleventh line; takes(3, x) leaves room, so only x
// itself can be at fault.
std::string takes(int count, const std::string& last) {
  std::string body;
  for (int i = 1; i < count; ++i) body += "take line " + std::to_string(i) + "\n";
  return in_block(body + last);
}

// Lengths are one above the limit: areadesc fails at 69 because its 71 bytes also hold the mode
// digit, the blank and the terminator, leaving 68. Two cases fix the order of checks: an eleventh
// take line is reported as one too many even when it is empty or 81 characters long. The netmail
// and echomail pairs show that name words clash across separate lines of the same kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionError,
    ::testing::Values(
        ErrorCase{"group 7, x, y", kMissingGroupLetter},
        ErrorCase{"fegroup 0", kMissingGroupLetter},
        ErrorCase{"fegroup 7", kMissingGroupLetter},
        ErrorCase{"fegroup", kMissingGroupLetter},
        ErrorCase{"fegroup #", kMissingGroupLetter},
        ErrorCase{"group A, " + chars(41) + ", d", kGroupAcsTooLong},
        ErrorCase{"group A 0 x", kUsageError},
        ErrorCase{"group A,", kUsageError},
        ErrorCase{"group A, 0", kUsageError},
        ErrorCase{"group A, , x", kUsageError},
        ErrorCase{"group A,   ,x, y", kUsageError},
        ErrorCase{in_block("acs " + chars(41)), kAcsTooLong},
        ErrorCase{in_block("desc " + chars(71)), kDescTooLong},
        ErrorCase{in_block("name " + chars(41)), kNameTooLong},
        ErrorCase{in_block("strip " + chars(41)), kStripTooLong},
        ErrorCase{in_block("origin " + chars(61)), kOriginTooLong},
        ErrorCase{in_block("highbit y"), kBadHighbit},
        ErrorCase{in_block("highbit"), kBadHighbit},
        ErrorCase{in_block("areaacs " + chars(41)), kAreaAcsTooLong},
        ErrorCase{in_block("numlen 10"), kNumlenTooLong},
        ErrorCase{in_block("numlen x"), kNumlenNotANumber},
        ErrorCase{in_block("numlen"), kNumlenNotANumber},
        ErrorCase{in_block("areadesc 1 " + chars(69)), kAreaDescTooLong},
        ErrorCase{in_block("areadesc 5"), kUsageError},
        ErrorCase{in_block("areadesc 2x"), kUsageError},
        ErrorCase{in_block("areadesc"), kUsageError},
        ErrorCase{in_block("local pubs"), kUnknownFlag},
        ErrorCase{in_block("netmail pub bogus"), kUnknownFlag},
        ErrorCase{in_block("local realname alias"), kIllegalFlagCombination},
        ErrorCase{in_block("netmail pvt username\nnetmail alias"), kIllegalFlagCombination},
        ErrorCase{in_block("echomail realname\nacs x\nechomail alias"),
                  kIllegalFlagCombination},
        ErrorCase{takes(11, "take eleven"), kTooManyTakeLines},
        ErrorCase{takes(11, "take"), kTooManyTakeLines},
        ErrorCase{takes(11, "take " + chars(81)), kTooManyTakeLines},
        ErrorCase{takes(3, "take " + chars(81)), kTakeTooLong},
        ErrorCase{in_block("feorigin y"), kBadFeorigin},
        ErrorCase{in_block("feorigin"), kBadFeorigin},
        ErrorCase{in_block("feorigin yes please"), kBadFeorigin},
        ErrorCase{in_block("division n"), kBadDivision},
        ErrorCase{in_block("division"), kBadDivision},
        ErrorCase{in_block("division no thanks"), kBadDivision}));

struct ValueCase {
  std::string body;
  // Gets the settings after a successful read, so each case looks just at the fields its body
  // touches.
  std::function<void(const GroupSettings&)> check;
};

class BlockValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(BlockValue, IsStored) {
  const Parsed parsed = parse_block(GetParam().body);
  // ASSERT rather than EXPECT: after a failed read the checks on the settings would only add
  // misleading failures.
  ASSERT_EQ(parsed.result, kGroupRead) << GetParam().body;
  GetParam().check(parsed.settings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockValue,
    ::testing::Values(
        ValueCase{"acs " + chars(40), [](const GroupSettings& s) {
                    // Exactly 40 characters fit, as the field's 41 bytes include the terminator.
                    EXPECT_EQ(std::string(s.acs), chars(40));
                  }},
        ValueCase{"acs ; visible to all", [](const GroupSettings& s) {
                    // A semicolon starts a comment at the head of a line, not inside a value.
                    EXPECT_STREQ(s.acs, "; visible to all");
                  }},
        ValueCase{"Name   Main    Echos  \r", [](const GroupSettings& s) {
                    // Keywords match in any letter case, runs of blanks shrink to one, and blanks
                    // and the carriage return at the end are dropped.
                    EXPECT_STREQ(s.name, "Main Echos");
                  }},
        ValueCase{"strip " + chars(40) + "\norigin " + chars(60),
                  [](const GroupSettings& s) {
                    EXPECT_EQ(std::string(s.strip), chars(40));
                    EXPECT_EQ(std::string(s.origin), chars(60));
                  }},
        ValueCase{"origin first\norigin", [](const GroupSettings& s) {
                    // A keyword without a value empties what an earlier line set.
                    EXPECT_STREQ(s.origin, "");
                  }},
        ValueCase{"desc long description\ndesc short",
                  [](const GroupSettings& s) { EXPECT_STREQ(s.desc, "short"); }},
        ValueCase{"numlen 0", [](const GroupSettings& s) { EXPECT_EQ(s.numlen, 0); }},
        ValueCase{"numlen 9", [](const GroupSettings& s) { EXPECT_EQ(s.numlen, 9); }},
        ValueCase{"numlen5", [](const GroupSettings& s) { EXPECT_EQ(s.numlen, 5); }},
        ValueCase{"areadesc 2", [](const GroupSettings& s) {
                    EXPECT_EQ(areadesc_mode(s), '2');
                    // A mode without text gives an empty string here, not a null pointer.
                    EXPECT_STREQ(areadesc_text(s), "");
                  }},
        ValueCase{"areadesc 3 Fido:", [](const GroupSettings& s) {
                    EXPECT_EQ(areadesc_mode(s), '3');
                    EXPECT_STREQ(areadesc_text(s), "Fido:");
                  }},
        ValueCase{"areadesc 4 Long text\nareadesc 1",
                  [](const GroupSettings& s) {
                    EXPECT_EQ(areadesc_mode(s), '1');
                    // The later line replaces mode and text together; nothing of "Long text" stays
                    // behind the new digit.
                    EXPECT_STREQ(areadesc_text(s), "");
                  }},
        ValueCase{"highbit YES", [](const GroupSettings& s) { EXPECT_EQ(s.highbit, 'y'); }},
        ValueCase{"HighBit no", [](const GroupSettings& s) { EXPECT_EQ(s.highbit, 'n'); }},
        ValueCase{"readonly no", [](const GroupSettings& s) { EXPECT_EQ(s.readonly, 1); }},
        ValueCase{"FEORIGIN Yes", [](const GroupSettings& s) { EXPECT_EQ(s.feorigin, 'y'); }},
        ValueCase{"Division NO", [](const GroupSettings& s) { EXPECT_EQ(s.division, 'n'); }},
        ValueCase{"division no\ndivision yes",
                  [](const GroupSettings& s) { EXPECT_TRUE(writes_division(s)); }},
        ValueCase{"acs Normal", [](const GroupSettings& s) { EXPECT_TRUE(writes_division(s)); }},
        ValueCase{"feorigin yes\nfeorigin no",
                  [](const GroupSettings& s) {
                    EXPECT_EQ(s.feorigin, 'n');
                    // The block's own "no" wins over a global FEORIGIN of yes.
                    EXPECT_FALSE(uses_fastecho_origins(s, true));
                  }},
        ValueCase{"acs x", [](const GroupSettings& s) {
                    EXPECT_EQ(s.feorigin, 0);
                    EXPECT_TRUE(uses_fastecho_origins(s, true)) << "unset follows FEORIGIN";
                    EXPECT_FALSE(uses_fastecho_origins(s, false));
                  }},
        ValueCase{"local pub pvt\nnetmail realname\nechomail alias attach",
                  [](const GroupSettings& s) {
                    // Each kind of area has its own flag byte, so realname for netmail and alias
                    // for echomail do not clash. Here local_flags is 0x01 | 0x02 = 0x03.
                    EXPECT_EQ(s.local_flags, kFlagPub | kFlagPvt);
                    EXPECT_EQ(s.net_flags, kFlagRealName);
                    EXPECT_EQ(s.echo_flags, kFlagAlias | kFlagAttach);
                  }},
        ValueCase{"notag\nnoorigin yes", [](const GroupSettings& s) {
                    EXPECT_EQ(s.notag, 1);
                    EXPECT_EQ(s.noorigin, 1);
                  }},
        ValueCase{"notag\nnotag no\nnoorigin anything",
                  [](const GroupSettings& s) {
                    // The last line counts, and "no" takes the setting back; another word, as
                    // behind noorigin, still switches it on.
                    EXPECT_EQ(s.notag, 0);
                    EXPECT_EQ(s.noorigin, 1);
                  }},
        ValueCase{"local\nnetmail", [](const GroupSettings& s) {
                    EXPECT_EQ(s.local_flags, 0);
                    EXPECT_EQ(s.net_flags, 0);
                  }},
        ValueCase{"take % Imported  Area\ntake\ntake " + std::string(80, 't'),
                  [](const GroupSettings& s) {
                    EXPECT_STREQ(s.take[0], "% Imported Area");
                    // An empty take line uses up a row, so the 80-character text lands in row 2.
                    EXPECT_STREQ(s.take[1], "");
                    EXPECT_EQ(std::string(s.take[2]), std::string(80, 't'));
                  }},
        ValueCase{"fegroup B\nFEPATH x\n; acs comment\nbogus",
                  [](const GroupSettings& s) {
                    // Inside an open block a second "fegroup" line starts nothing: the letter
                    // stays A. Unknown keywords and comment lines are passed over without an
                    // error.
                    EXPECT_EQ(s.group_index, 0);
                    EXPECT_STREQ(s.acs, "");
                  }}));

TEST(OneLineDefinition, ReadsLetterAccessRuleAndDescription) {
  // A one-line definition ends with its line, so the "acs" line behind it must not replace the
  // "0".
  const Parsed a = parse("group A, 0, Local areas\nacs ignored\n");
  EXPECT_EQ(a.result, kGroupRead);
  EXPECT_EQ(a.settings.group_index, 0);
  EXPECT_STREQ(a.settings.acs, "0");
  EXPECT_STREQ(a.settings.desc, "Local areas");
  EXPECT_STREQ(a.settings.name, "");

  // Text between the letter and the first comma is dropped, and the description begins at the
  // second comma, so later commas belong to it. Unlike block values, these fields keep trailing
  // blanks and a carriage return that no newline follows.
  const Parsed b = parse("group b junk, 10 , My areas, with commas\r");
  EXPECT_EQ(b.settings.group_index, 1);
  EXPECT_STREQ(b.settings.acs, "10 ");
  EXPECT_STREQ(b.settings.desc, "My areas, with commas\r");

  const Parsed long_desc = parse("group C, x, " + chars(90));
  EXPECT_EQ(long_desc.result, kGroupRead);
  // Here a long description is cut to 70 characters, while a "desc" line of 71 in a block is an
  // error.
  EXPECT_EQ(std::string(long_desc.settings.desc), chars(70));
}

TEST(FegroupBlock, LetterHeaderAndEnd) {
  // The first character alone names the group: Z is 25, the digits 1 to 6 follow as 26 to 31.
  EXPECT_EQ(parse("fegroup Zebra\nend fegroup").settings.group_index, 25);
  EXPECT_EQ(parse("fegroup 6\nend fegroup").settings.group_index, 31);
  EXPECT_EQ(parse("group 1, x, y").settings.group_index, 26);
  const Parsed header = parse("fegroup A, 0, text\nEND FEGROUP now\nacs x\n");
  EXPECT_EQ(header.result, kGroupRead);
  // The header gives nothing but the letter, unlike a "group" line with the same text. "END
  // FEGROUP now" still closes the block, so the "acs x" behind it is not read either.
  EXPECT_STREQ(header.settings.acs, "");
  EXPECT_STREQ(header.settings.desc, "");
  const Parsed glued = parse("fegroup A\nendfegroup\nacs x\n");
  EXPECT_STREQ(glued.settings.acs, "x") << "endfegroup does not end a block";
}

TEST(ReadGroupBlock, ReadsDefinitionsInTurnUntilEndOfFile) {
  // The first three lines belong to no definition; the first read must skip them, a stray "end
  // fegroup" included, and return group C.
  testing::MemoryInputFile file(
      "ORIGIN x\n; c\n end fegroup\ngroup C, 0, one\n"
      "fegroup D\nacs 5\n");
  platform::LineReader reader(file);
  GroupSettings settings{};
  clear_group_settings(settings);
  ASSERT_EQ(read_group_block(reader, settings), kGroupRead);
  EXPECT_EQ(settings.group_index, 2);
  // Settings are cleared before each read, so a value of group C cannot pass for one of group D.
  clear_group_settings(settings);
  ASSERT_EQ(read_group_block(reader, settings), kGroupRead);
  EXPECT_EQ(settings.group_index, 3);
  EXPECT_STREQ(settings.acs, "5");
  // Group D has no "end fegroup": the end of the file closes it with kGroupRead, and only the next
  // call reports kEndOfConfig.
  EXPECT_EQ(read_group_block(reader, settings), kEndOfConfig);
}

TEST(ReadGroupBlock, LeavesTheOffendingLineAsRead) {
  const Parsed parsed = parse("fegroup A\r\n  numlen   10 \r\nend fegroup\r\n");
  EXPECT_EQ(parsed.result, kNumlenTooLong);
  // The line keeps its leading and inner blanks, although the value was read from a normalised
  // form; only the carriage return before the newline is gone.
  EXPECT_EQ(parsed.line, "  numlen   10 \n");
  EXPECT_EQ(parse("group 7").line, "group 7");
}

TEST(ReadGroupBlock, RemembersTheLineOfEverySetting) {
  testing::MemoryInputFile file(
      "; first\nfegroup A\n acs x\n take one\n\n take two\n areaacs %r\nend fegroup\n"
      "group B, y, z\n");
  platform::LineReader reader(file);
  GroupSettings settings{};
  GroupSourceLines lines;
  ASSERT_EQ(read_group_block(reader, settings, &lines), kGroupRead);
  EXPECT_EQ(lines.definition, 2);
  EXPECT_EQ(lines.acs, 3);
  EXPECT_EQ(lines.take[0], 4);
  EXPECT_EQ(lines.take[1], 6);
  EXPECT_EQ(lines.areaacs, 7);
  EXPECT_EQ(lines.desc, 0);
  clear_group_settings(settings);
  // The same lines object is passed again without being reset here; the read itself has to empty
  // it.
  ASSERT_EQ(read_group_block(reader, settings, &lines), kGroupRead);
  EXPECT_EQ(lines.definition, 9);
  EXPECT_EQ(lines.acs, 9) << "a one-line definition gives its acs itself";
  EXPECT_EQ(lines.take[0], 0) << "nothing carries over";
}

// Each error as a sysop meets it: a definition that makes it, the number
// the run ends with (20 more as the exit code) and the message it shows.
struct ErrorRow {
  std::string text;
  // Plain numbers instead of the enum's names, so that renumbering the enum fails here: a run that
  // ends with 2 must keep exit code 22.
  int number;
  // Compared character by character, with the leading " - " and the final newline.
  const char* message;
};

class GroupError : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(GroupError, HasItsNumberAndMessage) {
  EXPECT_EQ(parse(GetParam().text).result, GetParam().number) << GetParam().text;
  // Looks up the expected number, not the parsed one, so a wrong result does not also fail the
  // message check.
  EXPECT_STREQ(group_error_message(GetParam().number), GetParam().message);
}

// One row for each error number from 2 to 20; a new error needs a row here as well.
INSTANTIATE_TEST_SUITE_P(
    Rows, GroupError,
    ::testing::Values(
        ErrorRow{"fegroup 0", 2, " - cannot retrieve group-tag\n"},
        ErrorRow{"group A, " + chars(41) + ", d", 3, " - group acs to long\n"},
        ErrorRow{in_block("acs " + chars(41)), 4, " - acs to long\n"},
        ErrorRow{in_block("desc " + chars(71)), 5, " - desc to long\n"},
        ErrorRow{in_block("name " + chars(41)), 6, " - name to long\n"},
        ErrorRow{in_block("strip " + chars(41)), 7, " - strip to long\n"},
        ErrorRow{in_block("origin " + chars(61)), 8, " - origin to long\n"},
        ErrorRow{in_block("highbit y"), 9, " - just say 'highbit yes' or 'highbit no'\n"},
        ErrorRow{in_block("areaacs " + chars(41)), 10, " - areaacs to long\n"},
        ErrorRow{in_block("numlen 10"), 11, " - only use numbers between 1-9\n"},
        ErrorRow{in_block("numlen x"), 12, " - that is not a number! usage: numlen <number>\n"},
        ErrorRow{in_block("areadesc 1 " + chars(69)), 13, " - areadesc to long\n"},
        ErrorRow{"group A,", 14, " - usage error\n"},
        ErrorRow{in_block("local pubs"), 15, " - unknown flag\n"},
        ErrorRow{in_block("local realname alias"), 16, " - illegal combination of flags\n"},
        ErrorRow{takes(11, "take eleven"), 17, " - too much take lines\n"},
        ErrorRow{takes(3, "take " + chars(81)), 18, " - take to long\n"},
        ErrorRow{in_block("feorigin y"), 19, " - just say 'feorigin yes' or 'feorigin no'\n"},
        ErrorRow{in_block("division n"), 20, " - just say 'division yes' or 'division no'\n"}));

TEST(GroupErrorMessage, IsEmptyForAResultThatIsNoError) {
  // Success, end of file, a number outside the enum and kIncludeLine: each gives an empty string,
  // not a null pointer.
  for (const int result : {0, 1, -1, 99}) {
    EXPECT_STREQ(group_error_message(result), "") << result;
  }
}

}  // namespace
}  // namespace tolvane::config
