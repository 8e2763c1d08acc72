/*
 * Composes the msgarea.ctl entry of one area held in memory and compares whole entries, or single
 * labelled lines, with the exact text expected. A fixture holds the area, its group, the global
 * settings and a FastEcho image; a test changes some of these and then calls entry() or line_of(),
 * which compose the entry again from the values as they stand. Changed fields stay changed until
 * the test body ends, so a later case sees what an earlier one left. The progress trace is
 * collected apart from the entry, and is compared only after a call that filled it.
 */
#include "writer/area_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/memory_file.h"

namespace tolvane::writer {
namespace {

using config::GroupSettings;
using fastecho::FeArea;

// One area of the worked example, and room to vary it.
class AreaEntryTest : public ::testing::Test {
 protected:
  // make_unique value-initialises the image. Tests rely on this: an AKA slot nobody filled is
  // written as 0:0/0, and an origin slot nobody filled counts as empty.
  AreaEntryTest() : image_(std::make_unique<fastecho::FastEchoImage>()) {
    std::strcpy(area_.name, "SYSOP.CHAT");
    area_.read_level = 10;
    area_.write_level = 20;
    area_.aka_index = 1;
    // The low four bits give the message base and the high four the kind, so 0x02 is a Squish echo
    // area, 0x12 Squish net and 0x21 a local *.MSG area.
    area_.area_type = 0x02;
    std::strcpy(area_.path, "D:\\MAX\\MSG\\SYSCHAT");
    std::strcpy(area_.desc, "Sysop chat");
    image_->akas[1] = fastecho::FeAka{2, 240, 100, 0};
    std::strcpy(globals_.origin, "Example Board");
  }

  // The entry's lines without the empty line that opens it, and the trace.
  std::string entry() {
    // Both sinks are emptied first, so a test that calls entry() several times sees the text of
    // its last call alone.
    file_.text.clear();
    trace_.text.clear();
    // The parts keep lines they have already composed and hold references to the settings. They
    // are therefore made anew for each call, or a change to group_ between two calls could still
    // show the old line.
    write_area_entry(area_, "SYSOP_CHAT", EntryParts(group_, globals_, *image_), file_, trace_);
    return file_.text;
  }

  // Finds the label only at the start of a line, by the newline in front of it, and returns the
  // line without its newlines. For the last line find gives npos, and the very large count that
  // follows makes substr run to the end of the text.
  std::string line_of(const std::string& label) {
    const std::string text = entry();
    const std::size_t start = text.find("\n" + label);
    if (start == std::string::npos) return "<none>";
    const std::size_t end = text.find('\n', start + 1);
    return text.substr(start + 1, end - start - 1);
  }

  FeArea area_{};
  GroupSettings group_{};
  config::GlobalSettings globals_{};
  std::unique_ptr<fastecho::FastEchoImage> image_;
  testing::StringSink file_;
  testing::StringSink trace_;
};

// With areadesc "4 Chat:" the Desc line joins the tag, the text and FastEcho's description, and
// "%r" becomes the read level 10. HighBit appears because area_flags is 0 and the group does not
// object. The entry opens with an empty line and ends without a newline, which write_division
// adds.
TEST_F(AreaEntryTest, WorkedExample) {
  std::strcpy(group_.areadesc, "4 Chat:");
  std::strcpy(group_.areaacs, "%r");
  group_.echo_flags = config::kFlagPub | config::kFlagAlias;
  group_.readonly = 1;
  std::strcpy(group_.take[0], "% imported area");
  EXPECT_EQ(entry(),
            "\n\nMsgArea SYSOP_CHAT"
            "\nTag     SYSOP.CHAT"
            "\nDesc    SYSOP.CHAT Chat: Sysop chat"
            "\nPath    D:\\MAX\\MSG\\SYSCHAT"
            "\nACS     10"
            "\nStyle   Squish Echo Pub Alias HighBit ReadOnly "
            "\nOrigin  2:240/100 2:240/100 Example Board"
            "\n% imported area"
            "\nEnd MsgArea");
  EXPECT_EQ(trace_.text, "");
}

// Only the low four bits choose the notice: 0x13 still gets the JAM one and 0x27 the passthrough
// one, whatever kind the high bits name. Bases without a notice leave both sinks empty.
TEST_F(AreaEntryTest, UnusableBasesGiveANoticeOrNothing) {
  const struct {
    std::uint8_t type;
    const char* notice;
  } cases[] = {{0x00, "...sorry, hudson-msgbase not supported in Max3!"},
               {0x13, "...sorry, JAM-msgbase not supported in Max3!"},
               {0x27, "...sorry, area is only passthrough area!"},
               {0x04, ""}, {0x05, ""}, {0x06, ""}, {0x08, ""}, {0x0F, ""}};
  for (const auto& c : cases) {
    area_.area_type = c.type;
    EXPECT_EQ(entry(), "") << int{c.type};
    EXPECT_EQ(trace_.text, c.notice) << int{c.type};
  }
}

// One row of the table below: the settings that shape a Style line, then the exact line and the
// trace text. highbit is 'y' or 'n' to decide for the group, or 0 to leave the choice to
// area_flags.
struct StyleCase {
  std::uint8_t area_type;
  std::uint8_t area_flags;
  config::MessageFlags flags;  // given to every kind
  char highbit;
  std::uint8_t readonly;
  const char* style;
  const char* notice;
};

class StyleLine : public AreaEntryTest,
                  public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleLine, ComesFromKindFlagsAndSettings) {
  const StyleCase& c = GetParam();
  area_.area_type = c.area_type;
  area_.area_flags = c.area_flags;
  // All three kinds get the same flags, so a row need not say which of the fields its area type
  // reads.
  group_.echo_flags = group_.net_flags = group_.local_flags = c.flags;
  group_.highbit = c.highbit;
  group_.readonly = c.readonly;
  // This must come before the trace is compared, since line_of() composes the entry and so fills
  // trace_.
  EXPECT_EQ(line_of("Style"), c.style);
  EXPECT_EQ(trace_.text, c.notice);
}

using namespace config;
// With this bit set in area_flags, HighBit is left out unless the group's highbit is 'y'. Most
// rows set it to keep the word out of their expected line.
constexpr std::uint8_t kNoHigh = 0x10;
const char kAttachNotice[] =
    "..sorry, flag: Attach only available for SQUISH-Areas";

// With neither Pub nor Pvt given, echo areas get Pub, net areas Pvt and local areas both. With
// both given, echo writes Pub first, the other two Pvt first. RealName is written unless Alias or
// UserName is set, and UserName itself adds no word. Kinds 3 and 15 (0x32, 0xF1) get no kind word
// and ignore the flags, so Attach on 0xF1 brings no notice although its base is *.MSG. Each line
// keeps its closing blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleLine,
    ::testing::Values(
        StyleCase{0x02, kNoHigh, kFlagAlias, 0, 0, "Style   Squish Echo Pub Alias ", ""},
        StyleCase{0x22, kNoHigh, kFlagPvt | kFlagUserName | kFlagAttach, 0, 0,
                  "Style   Squish Local  Pvt Attach ", ""},
        StyleCase{0x12, kNoHigh, 0, 0, 0, "Style   Squish Net Pvt RealName ", ""},
        StyleCase{0x21, kNoHigh, 0, 0, 0, "Style   *.MSG Local  Pvt Pub RealName ", ""},
        StyleCase{0x02, kNoHigh, kFlagPub | kFlagPvt, 0, 0, "Style   Squish Echo Pub Pvt RealName ", ""},
        StyleCase{0x12, kNoHigh, kFlagPub | kFlagPvt, 0, 0, "Style   Squish Net Pvt Pub RealName ", ""},
        StyleCase{0x22, kNoHigh, kFlagPub | kFlagPvt, 0, 0, "Style   Squish Local  Pvt Pub RealName ", ""},
        StyleCase{0x02, kNoHigh, kFlagPvt, 0, 0, "Style   Squish Echo Pvt RealName ", ""},
        StyleCase{0x12, kNoHigh, kFlagPub, 0, 0, "Style   Squish Net Pub RealName ", ""},
        StyleCase{0x22, kNoHigh, kFlagPub, 0, 0, "Style   Squish Local  Pub RealName ", ""},
        StyleCase{0x02, kNoHigh, kFlagRealName, 0, 0, "Style   Squish Echo Pub RealName ", ""},
        StyleCase{0x02, kNoHigh, kFlagAttach, 0, 0, "Style   Squish Echo Pub RealName Attach ", ""},
        StyleCase{0x01, kNoHigh, kFlagAttach, 0, 0, "Style   *.MSG Echo Pub RealName ", kAttachNotice},
        StyleCase{0x32, 0, kFlagAttach, 0, 1, "Style   Squish HighBit ReadOnly ", ""},
        StyleCase{0xF1, kNoHigh, kFlagAttach, 0, 0, "Style   *.MSG ", ""},
        StyleCase{0x02, 0, 0, 'n', 0, "Style   Squish Echo Pub RealName ", ""},
        StyleCase{0x02, kNoHigh, 0, 'y', 0, "Style   Squish Echo Pub RealName HighBit ", ""},
        StyleCase{0x02, kNoHigh, 0, 0, 0, "Style   Squish Echo Pub RealName ", ""},
        StyleCase{0x02, 0, 0, 0, 0, "Style   Squish Echo Pub RealName HighBit ", ""}));

// An empty areaacs falls back to acs. One that begins with %r or %w, in either letter case,
// becomes the area's read or write level, and whatever follows is dropped: "%Rest" gives 10.
// Anything else is copied as it stands, also when %r comes later, as in "a%r".
TEST_F(AreaEntryTest, AccessRule) {
  const struct {
    const char* areaacs;
    const char* acs;
    const char* line;
  } cases[] = {{"", "Normal", "ACS     Normal"},
               {"", "", "ACS     "},
               {"%r", "x", "ACS     10"},
               {"%Rest", "x", "ACS     10"},
               {"%W and more", "x", "ACS     20"},
               {"%x", "x", "ACS     %x"},
               {"a%r", "x", "ACS     a%r"}};
  for (const auto& c : cases) {
    std::strcpy(group_.areaacs, c.areaacs);
    std::strcpy(group_.acs, c.acs);
    EXPECT_EQ(line_of("ACS"), c.line) << c.areaacs;
  }
  std::strcpy(group_.areaacs, "%r");
  // A level with its top bit set must come out as 65535, not as a negative number.
  area_.read_level = 65535;
  EXPECT_EQ(line_of("ACS"), "ACS     65535");
}

// The leading digit picks the parts: 1 the text alone, 2 tag and text, 3 text and FastEcho's
// description, 4 all three; without a digit the description stands alone. Tag and text each bring
// a blank behind them, which is why "2" ends in one and "3" does not.
TEST_F(AreaEntryTest, DescriptionModes) {
  const struct {
    const char* areadesc;
    const char* fastecho_desc;
    const char* line;
  } cases[] = {{"", "Sysop chat", "Desc    Sysop chat"},
               {"", "", "Desc    "},
               {"1", "Sysop chat", "Desc    "},
               {"1 Text", "Sysop chat", "Desc    Text "},
               {"2", "Sysop chat", "Desc    SYSOP.CHAT "},
               {"2 Text", "Sysop chat", "Desc    SYSOP.CHAT Text "},
               {"3", "Sysop chat", "Desc    Sysop chat"},
               {"3 Text", "Sysop chat", "Desc    Text Sysop chat"},
               {"4", "Sysop chat", "Desc    SYSOP.CHAT Sysop chat"}};
  for (const auto& c : cases) {
    // strcpy alone would turn "1 Text" into "2", a terminator and then the old "Text". Clearing
    // the array gives each case the zeros that a freshly initialised field has.
    std::memset(group_.areadesc, 0, sizeof group_.areadesc);
    std::strcpy(group_.areadesc, c.areadesc);
    std::strcpy(area_.desc, c.fastecho_desc);
    EXPECT_EQ(line_of("Desc"), c.line) << c.areadesc;
  }
}

// The full line has 8 + 56 + 1 + 68 + 1 + 52 = 186 characters. The first 119 are written, which
// ends the line after 54 of the 68 x, and description_cut_off must return exactly the other 67, so
// that both together give the full text.
TEST_F(AreaEntryTest, LongDescriptionLineIsCutToWhatMaximusReads) {
  const std::string tag(56, 'T');
  std::strcpy(area_.name, tag.c_str());
  std::strcpy(group_.areadesc, ("4 " + std::string(68, 'x')).c_str());
  std::strcpy(area_.desc, std::string(52, 'd').c_str());
  const std::string line = line_of("Desc");
  EXPECT_EQ(line.size(), 119u);
  const std::string full = "Desc    " + tag + " " + std::string(68, 'x') + " " +
                           std::string(52, 'd');
  EXPECT_EQ(line, full.substr(0, 119));
  EXPECT_EQ(description_cut_off(area_, group_), full.substr(119)) << "what the check reports";
  std::strcpy(group_.areadesc, "1 short");
  EXPECT_EQ(description_cut_off(area_, group_), "");
}

// The address is written twice, with its point only when that is not zero: 2:240/100, but
// 65535:240/100.5. The group's origin text goes before the global one; with both empty the line
// ends in the blank after the second address.
TEST_F(AreaEntryTest, OriginLine) {
  EXPECT_EQ(line_of("Origin"), "Origin  2:240/100 2:240/100 Example Board");
  image_->akas[1] = fastecho::FeAka{65535, 240, 100, 5};
  std::strcpy(group_.origin, "Group origin");
  EXPECT_EQ(line_of("Origin"),
            "Origin  65535:240/100.5 65535:240/100.5 Group origin");
  group_.origin[0] = '\0';
  globals_.origin[0] = '\0';
  area_.aka_index = 2;  // a slot no block filled
  EXPECT_EQ(line_of("Origin"), "Origin  0:0/0 0:0/0 ");
  // An index past the table gives the same zero address as an unfilled slot.
  area_.aka_index = 200;  // beyond the table
  EXPECT_EQ(line_of("Origin"), "Origin  0:0/0 0:0/0 ");
}

// notag and noorigin leave their line out, and nothing else.
TEST_F(AreaEntryTest, NoTagAndNoOriginLeaveTheirLinesOut) {
  const std::string whole = entry();
  // Cuts from the newline before the label up to the next newline, which then opens the following
  // line. The label must be present and must not be on the last line, or substr would be given
  // npos as its start and throw.
  const auto without = [&whole](const std::string& label) {
    const std::size_t start = whole.find("\n" + label);
    return whole.substr(0, start) + whole.substr(whole.find('\n', start + 1));
  };
  group_.notag = 1;
  EXPECT_EQ(entry(), without("Tag"));
  group_.notag = 0;
  group_.noorigin = 1;
  // Switched on to show that noorigin still leaves the line out when origins may come from
  // FastEcho.
  globals_.feorigin = true;
  EXPECT_EQ(entry(), without("Origin"));
}

// The group's 'y' or 'n' overrides the global switch in both directions. A chosen slot that is
// empty or beyond the table falls back to the group's text and, where that is empty, to the global
// one. origin_index counts from 0, so 3 is the fourth line.
TEST_F(AreaEntryTest, OriginLineFromFastEcho) {
  std::strcpy(image_->origins[3].text, "FastEcho's line four");
  const std::string longest(62, 'o');
  std::strcpy(image_->origins[19].text, longest.c_str());
  std::strcpy(group_.origin, "Group origin");
  area_.origin_index = 3;
  EXPECT_EQ(line_of("Origin"), "Origin  2:240/100 2:240/100 Group origin") << "off by default";
  globals_.feorigin = true;
  EXPECT_EQ(line_of("Origin"), "Origin  2:240/100 2:240/100 FastEcho's line four");
  group_.feorigin = 'n';
  EXPECT_EQ(line_of("Origin"), "Origin  2:240/100 2:240/100 Group origin");
  globals_.feorigin = false;
  group_.feorigin = 'y';
  area_.origin_index = 4;  // an empty slot
  EXPECT_EQ(line_of("Origin"), "Origin  2:240/100 2:240/100 Group origin");
  group_.origin[0] = '\0';
  area_.origin_index = 20;  // beyond the table
  EXPECT_EQ(line_of("Origin"), "Origin  2:240/100 2:240/100 Example Board");
  area_.origin_index = 19;
  // The widest line possible here: 8 for the label, twice 23 + 1 for the addresses and 62 of text
  // make 118, one below the limit of 119.
  image_->akas[1] = fastecho::FeAka{65535, 65535, 65535, 65535};
  const std::string line = line_of("Origin");
  EXPECT_EQ(line, "Origin  65535:65535/65535.65535 65535:65535/65535.65535 " + longest);
  EXPECT_LE(line.size(), 119u);
}

// Both mappings match D:\MAX\MSG\SYSCHAT, letter case aside. The more specific one is used, and
// the backslash left in the rest of the path becomes a slash.
TEST_F(AreaEntryTest, PathLineWhereMaximusSeesIt) {
  globals_.path_mapping_count = 2;
  ASSERT_TRUE(config::parse_path_mapping("D:\\ /d", globals_.path_mappings[0]));
  ASSERT_TRUE(config::parse_path_mapping("d:\\max\\msg /srv/msg", globals_.path_mappings[1]));
  EXPECT_EQ(line_of("Path"), "Path    /srv/msg/SYSCHAT");
  std::strcpy(area_.path, "E:\\MAX\\MSG");
  EXPECT_EQ(line_of("Path"), "Path    E:\\MAX\\MSG") << "unmatched: unchanged";
  // The longest mapping onto the longest path still fits what Maximus reads.
  const std::string path = "D:\\" + std::string(53, 'p');
  // The line comes to 8 + 55 + 1 + 53 = 117 characters: label, mapped directory, slash and rest of
  // the path.
  std::strcpy(area_.path, path.c_str());
  ASSERT_TRUE(config::parse_path_mapping(("D: /" + std::string(54, 't')).c_str(),
                                         globals_.path_mappings[0]));
  const std::string line = line_of("Path");
  EXPECT_EQ(line, "Path    /" + std::string(54, 't') + "/" + std::string(53, 'p'));
  EXPECT_LE(line.size(), 119u);
}

// Percent signs must come through untouched, so the text may never serve as a format. The empty
// slots 1 and 2 leave no blank line between the two that are filled.
TEST_F(AreaEntryTest, TakeLinesAreDataInSlotOrder) {
  std::strcpy(group_.take[0], "%s%n%d 100%");
  std::strcpy(group_.take[3], "Renum");
  const std::string text = entry();
  EXPECT_NE(text.find("\n%s%n%d 100%\nRenum\nEnd MsgArea"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace tolvane::writer
