/*
 * Tests how two msgarea.ctl texts are compared and how the differences are worded. Small helpers
 * build the texts from divisions and areas, and a table of cases goes through changes_of(), which
 * reads both texts and puts the changes found into one string. The cases therefore fix the order
 * of the changes and their line numbers as well as their words. Separate tests cover the summary,
 * the form of a single change, and line ends.
 */
#include "check/changes.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::check {
namespace {

// The changes as "line: text" lines, old file first.
std::string changes_of(const std::string& old_ctl, const std::string& new_ctl) {
  // An empty composition: the comparison gets nothing to trace a change back to, and the text
  // built here leaves sources out. They are tested with format_change() further down.
  const Composition nothing_traced;
  std::string text;
  for (const Change& change :
       find_changes(nothing_traced, read_ctl(new_ctl), read_ctl(old_ctl))) {
    // The number is the line in the old file. Something added has no line there and shows 0, while
    // a statement added to an existing area shows that area's line.
    text += std::to_string(change.line) + ": " + change.text + "\n";
  }
  return text;
}

// The head holds the name, the access rule, a dot and the description, in the order of the
// statement. The areas have to end in a line end, or MsgDivisionEnd would join their last line.
std::string division(const std::string& head, const std::string& areas) {
  return "MsgDivisionBegin " + head + "\n" + areas + "MsgDivisionEnd\n";
}

// The extra statements come after Path, so the first of them is the area's fourth line. Each has
// to bring its own line end.
std::string area(const std::string& name, const std::string& tag, const std::string& path,
                 const std::string& more = "") {
  return "MsgArea " + name + "\nTag     " + tag + "\nPath    " + path + "\n" + more +
         "End MsgArea\n";
}

const std::string kBanner = "% banner\n";
const std::string kOs2 = area("OS2", "FIDO.OS2", "/msg/os2");           // 4 lines
const std::string kLinux = area("LINUX", "FIDO.LINUX", "/msg/linux");  // 4 lines
const std::string kFido = division("FidoNet Normal . FidoNet echomail", kOs2 + kLinux);

struct ChangeCase {
  const char* what;
  std::string old_ctl;
  std::string new_ctl;
  std::string changes;
};

class Changes : public ::testing::TestWithParam<ChangeCase> {};

// One comparison of the whole string, so an additional change, a missing one or another order
// fails the case; its name is shown with the failure.
TEST_P(Changes, AreFoundInOnePass) {
  EXPECT_EQ(changes_of(GetParam().old_ctl, GetParam().new_ctl), GetParam().changes)
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Changes,
    ::testing::Values(
        ChangeCase{"the same file", kBanner + kFido, kBanner + kFido, ""},
        ChangeCase{"the same file in CR LF line ends and other blanks",
                   "% banner\r\nMsgDivisionBegin FidoNet  Normal . FidoNet echomail\r\n"
                   "MsgArea OS2\r\nTag FIDO.OS2\r\nPath   /msg/os2  \r\nEnd MsgArea\r\n"
                   "MsgArea LINUX\r\nTag FIDO.LINUX\r\nPath /msg/linux\r\nEnd MsgArea\r\n"
                   "MsgDivisionEnd\r\n",
                   kBanner + kFido, ""},
        ChangeCase{"no file yet: everything is new", "", kBanner + kFido,
                   "0: division 'FidoNet' added\n"
                   "0: area FidoNet.OS2 (FIDO.OS2) added\n"
                   "0: area FidoNet.LINUX (FIDO.LINUX) added\n"},
        ChangeCase{"an area added and one removed",
                   kBanner + division("FidoNet Normal . FidoNet echomail", kOs2),
                   kBanner + division("FidoNet Normal . FidoNet echomail", kLinux),
                   "3: area FidoNet.OS2 (FIDO.OS2) removed\n"
                   "0: area FidoNet.LINUX (FIDO.LINUX) added\n"},
        ChangeCase{"a path changed",
                   kBanner + kFido,
                   kBanner + division("FidoNet Normal . FidoNet echomail",
                                      area("OS2", "FIDO.OS2", "/srv/os2") + kLinux),
                   "5: area FidoNet.OS2 (FIDO.OS2): Path '/msg/os2' becomes '/srv/os2'\n"},
        ChangeCase{"a division's access rule and description",
                   kBanner + kFido,
                   kBanner + division("fidonet Sysop . Sysop only", kOs2 + kLinux),
                   "2: division 'fidonet': access rule 'Normal' becomes 'Sysop'\n"
                   "2: division 'fidonet': description 'FidoNet echomail' becomes 'Sysop only'\n"},
        ChangeCase{"statements added and removed, repeated ones in their order",
                   kBanner + division("D Normal . x", area("A", "T", "/p", "Renum Max 1\n"
                                                                       "Renum Days 2\n")),
                   kBanner + division("D Normal . x", area("A", "T", "/p", "Renum Max 1\n"
                                                                       "ACS Normal\n")),
                   "3: area D.A (T): ACS 'Normal' added\n"
                   "7: area D.A (T): Renum 'Days 2' removed\n"},
        ChangeCase{"a division removed with its areas, another added",
                   kBanner + kFido,
                   kBanner + division("Local Normal . Local", area("CHAT", "LOCAL.CHAT", "/c")),
                   "2: division 'FidoNet' removed\n"
                   "3: area FidoNet.OS2 (FIDO.OS2) removed\n"
                   "7: area FidoNet.LINUX (FIDO.LINUX) removed\n"
                   "0: division 'Local' added\n"
                   "0: area Local.CHAT (LOCAL.CHAT) added\n"},
        ChangeCase{"two divisions of one name pair in their order",
                   kBanner + division("D Normal . one", "") + division("D Normal . two", ""),
                   kBanner + division("D Normal . one", "") + division("D Normal . 2", ""),
                   "4: division 'D': description 'two' becomes '2'\n"},
        ChangeCase{"an area moved to another division",
                   kBanner + division("A Normal . a", kOs2) + division("B Normal . b", ""),
                   kBanner + division("A Normal . a", "") + division("B Normal . b", kOs2),
                   "3: area A.OS2 (FIDO.OS2) removed\n"
                   "0: area B.OS2 (FIDO.OS2) added\n"}));

TEST(Changes, SummaryCountsEachKind) {
  EXPECT_EQ(changes_summary({}), "tolvane-check: no changes\n");
  // The counts come out in a fixed order, the division first, although two added areas lead the
  // list. Two of a kind take the plural, one the singular.
  const std::vector<Change> changes = {
      {ChangeKind::kAreaAdded, 0, "", 0, ""}, {ChangeKind::kAreaAdded, 0, "", 0, ""},
      {ChangeKind::kDivisionChanged, 2, "", 0, ""}, {ChangeKind::kAreaRemoved, 4, "", 0, ""}};
  EXPECT_EQ(changes_summary(changes),
            "tolvane-check: 4 changes (1 division change, 2 areas added, 1 area removed)\n");
  // The second number, 4, is a line of the configuration file and goes into the "from:" line with
  // that file's name; 12 belongs to the msgarea.ctl.
  EXPECT_EQ(format_change({ChangeKind::kAreaChanged, 12, "area D.A (T): x", 4, "acs of area T"},
                          "max\\msgarea.ctl", "tolvane.cfg"),
            "max\\msgarea.ctl:12: change: area D.A (T): x\n  from: tolvane.cfg:4, acs of area T\n");
}

// Line ends change only where the run writes other ones than the file has;
// a CR inside a FastEcho text is written again.
TEST(Changes, LineEndsOnlyWhereTheRunWritesOthers) {
  const std::string lf = kBanner + kFido;
  std::string cr_lf;
  // Puts a CR before each LF and leaves the rest alone, so that the two texts differ in their line
  // ends and in nothing else.
  for (const char c : lf) cr_lf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The CR ends the Path value, so that line looks like one with CR LF in a file whose other lines
  // end in LF. It must not be taken for the file's line ends.
  const std::string path_with_cr = kBanner + division("FidoNet Normal . f", area("OS2", "T", "/m\r"));
  const auto change = [](const std::string& old_ctl, const std::string& new_ctl,
                         platform::PathRules rules) {
    return line_end_change(read_ctl(old_ctl), read_ctl(new_ctl), rules).has_value();
  };
  EXPECT_TRUE(change(cr_lf, lf, platform::PathRules::kPosix));
  // The new text is the same LF text as in the line above. It is the rules passed in that tell
  // which line ends the run writes, and under the DOS rules those are the ones the old file has.
  EXPECT_FALSE(change(cr_lf, lf, platform::PathRules::kDos));
  EXPECT_FALSE(change(lf, lf, platform::PathRules::kPosix));
  EXPECT_FALSE(change(path_with_cr, path_with_cr, platform::PathRules::kPosix));
  // The change concerns the file as a whole and is reported on its first line.
  EXPECT_EQ(line_end_change(read_ctl(cr_lf), read_ctl(lf), platform::PathRules::kPosix)->line, 1);
}

}  // namespace
}  // namespace tolvane::check
