/*
 * Runs write_division on a small image built in memory and compares the file and the trace it
 * leaves in two string sinks. The fixture supplies the areas and a group definition; each test
 * alters a setting or two, calls write() and checks the text. Names, numbering, areas without an
 * entry and the line ends around entries are covered, as is the agreement between
 * areas_with_entries and the file. The banner's text is checked at the end.
 */
#include "writer/division.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/memory_file.h"
#include "writer/banner.h"

namespace tolvane::writer {
namespace {

// The areas of the worked example: three of group B, one of group A.
class DivisionTest : public ::testing::Test {
 protected:
  // make_unique zeroes the image, so AreaCnt starts at 0 and any group not named here has an empty
  // name.
  DivisionTest() : image_(std::make_unique<fastecho::FastEchoImage>()) {
    std::strcpy(image_->group_names[1].name, "Fido Net");
    add_area("FIDO.OS2", 1, 0x02);
    add_area("LOCAL.TEST", 0, 0x02);
    add_area("fido.jam", 1, 0x03);
    add_area("FIDO.SYSOP", 1, 0x01);
    group_.group_index = 1;
    std::strcpy(group_.acs, "Normal");
    std::strcpy(group_.desc, "Fido echoes");
  }

  void add_area(const char* tag, std::uint8_t group, std::uint8_t type) {
    // AreaCnt serves as the next free index and is raised in the same step, so the areas keep the
    // order of the calls.
    fastecho::FeArea& area = image_->areas[image_->header.AreaCnt++];
    std::strcpy(area.name, tag);
    area.group_index = group;
    area.area_type = type;
  }

  void write() {
    write_division(group_, globals_, *image_, file_, trace_);
  }

  // The MsgArea lines of the file, one per line.
  std::string area_lines() const {
    std::string lines;
    // The first search has no newline in front, so it also finds an entry at the very start of the
    // text; later ones are anchored to a line start. "End MsgArea" does not match, as no blank
    // follows it. Each line found is closed with '|' in the result.
    for (std::size_t at = file_.text.find("MsgArea "); at != std::string::npos;
         at = file_.text.find("\nMsgArea ", at + 1)) {
      const std::size_t start = file_.text[at] == '\n' ? at + 1 : at;
      lines += file_.text.substr(start, file_.text.find('\n', start) - start) + "|";
    }
    return lines;
  }

  config::GroupSettings group_{};
  config::GlobalSettings globals_{};
  std::unique_ptr<fastecho::FastEchoImage> image_;
  testing::StringSink file_;
  testing::StringSink trace_;
};

TEST_F(DivisionTest, WorkedExampleWithStrip) {
  std::strcpy(group_.strip, "fido.");
  write();
  // LOCAL.TEST belongs to another group and is missing even from the trace. The JAM area is named
  // there with the reason, but has no entry in the file.
  EXPECT_EQ(trace_.text,
            "\nGroup:Fido_Net\n Area:OS2\n Area:jam"
            "...sorry, JAM-msgbase not supported in Max3!\n Area:SYSOP");
  EXPECT_EQ(file_.text.substr(0, 47),
            "\nMsgDivisionBegin Fido_Net Normal . Fido echoes");
  EXPECT_EQ(area_lines(), "MsgArea OS2|MsgArea SYSOP|");
  EXPECT_NE(file_.text.find("\nEnd MsgArea\n\nMsgArea SYSOP\n"), std::string::npos);
  const std::string end = "\nEnd MsgArea\n\nMsgDivisionEnd\n";
  EXPECT_EQ(file_.text.substr(file_.text.size() - end.size()), end);
}

// "division no": the entries as they are, one line end behind the last,
// and the trace as ever; nothing at all for a definition without entries.
TEST_F(DivisionTest, WithoutADivisionTheEntriesStandAlone) {
  std::strcpy(group_.strip, "fido.");
  group_.division = 'n';
  write();
  EXPECT_EQ(trace_.text,
            "\nGroup:Fido_Net\n Area:OS2\n Area:jam"
            "...sorry, JAM-msgbase not supported in Max3!\n Area:SYSOP");
  // An entry brings its own two leading newlines, so the file opens with a blank line even without
  // a division.
  EXPECT_EQ(file_.text.substr(0, 22), "\n\nMsgArea OS2\nTag     ");
  EXPECT_EQ(file_.text.find("MsgDivision"), std::string::npos);
  EXPECT_EQ(area_lines(), "MsgArea OS2|MsgArea SYSOP|");
  const std::string end = "\nEnd MsgArea\n";
  EXPECT_EQ(file_.text.substr(file_.text.size() - end.size()), end);

  // The sink gathers text across calls, so it is emptied before the second run.
  file_.text.clear();
  group_.group_index = 5;  // no area of its own
  write();
  EXPECT_EQ(file_.text, "");
}

TEST_F(DivisionTest, NumberedNamesKeepGapsForSkippedAreas) {
  std::strcpy(group_.strip, "#");
  group_.numlen = 2;
  write();
  // The JAM area uses up number 2 although it gets no entry, which makes FIDO.SYSOP 03.
  // LOCAL.TEST, of the other group, is not counted.
  EXPECT_EQ(area_lines(), "MsgArea 01|MsgArea 03|");
  EXPECT_EQ(trace_.text,
            "\nGroup:Fido_Net\n Area:01\n Area:02"
            "...sorry, JAM-msgbase not supported in Max3!\n Area:03");
}

TEST_F(DivisionTest, NameOfTheBlockNamesTheDivisionOnly) {
  std::strcpy(group_.name, "Main Echos.All");
  write();
  EXPECT_EQ(file_.text.substr(0, 53),
            "\nMsgDivisionBegin Main_Echos_All Normal . Fido echoes");
  // The trace keeps FastEcho's group name, whatever the definition calls its division.
  EXPECT_EQ(trace_.text.substr(0, 15), "\nGroup:Fido_Net");
}

TEST_F(DivisionTest, EmptyGroupStillGivesItsDivision) {
  group_.group_index = 5;
  group_.acs[0] = '\0';
  group_.desc[0] = '\0';
  write();
  // Group 5 has no name either, so just the separators remain: the blank after the keyword, the
  // one before the access rule, and " . ".
  EXPECT_EQ(file_.text, "\nMsgDivisionBegin   . \n\nMsgDivisionEnd\n");
  EXPECT_EQ(trace_.text, "\nGroup:");
}

TEST_F(DivisionTest, AreasBeyondAreaCntAreNotSeen) {
  // All four records stay in the array; lowering the count alone hides the last three.
  image_->header.AreaCnt = 1;
  write();
  EXPECT_EQ(area_lines(), "MsgArea FIDO_OS2|");
}

// What the checks walk as the division's entries is what the division
// writes: no JAM area, none an area block leaves out.
TEST_F(DivisionTest, AreasWithEntriesAreThoseWritten) {
  config::AreaSettings left_out;
  // The lower-case tag still finds FIDO.SYSOP. With the JAM area out as well, one of the group's
  // three areas remains.
  left_out.tag = "fido.sysop";
  left_out.leave = true;
  globals_.areas.add(left_out);
  const std::vector<const fastecho::FeArea*> areas = areas_with_entries(group_, globals_, *image_);
  ASSERT_EQ(areas.size(), 1u);
  // The record holds the tag as FastEcho has it, with its dot; the underscored form appears only
  // in what is written.
  EXPECT_STREQ(areas[0]->name, "FIDO.OS2");
  write();
  EXPECT_EQ(area_lines(), "MsgArea FIDO_OS2|");
}

TEST(Banner, ThreeCommentLines) {
  testing::StringSink file;
  write_banner(file);
  EXPECT_EQ(file.text,
            "% TOLVANE Version 1.45.3 - Quillmoor\n"
            "% Copyright (c) 2026 the tolvane developers\n"
            "% CREATED THIS FILE FOR YOU\n");
}

}  // namespace
}  // namespace tolvane::writer
