/*
 * Checks find_changes, line_end_change and the report texts on small control files built in
 * memory. division() and area() put the old and the new text together, changes_of() reads both and
 * turns what differs into "line: text" lines, and one parameterised test compares these with the
 * lines a case expects. Expected line numbers count through the old text, so a change to the
 * banner or to what the helpers write shifts them. Two plain tests after the cases cover the
 * summary with its printed form, and line ends.
 */
#include "preview/change_report.h"
#include "preview/changes.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::preview {
namespace {

// The changes as "line: text" lines, old file first.
std::string changes_of(const std::string& old_ctl, const std::string& new_ctl) {
  // Left empty, so the outcome rests on the two texts alone and not on any traced setting.
  const core::Composition nothing_traced;
  // The reader is a parameter so that the same comparison runs once per reader; within one run
  // both texts go through the same one, never a mix.
  const auto listed = [&](maximus::CtlFile (*read)(std::string)) {
    std::string text;
    for (const Change& change :
         find_changes(nothing_traced, read(new_ctl), read(old_ctl), maximus::Host::kUnix)) {
      // Line and text alone go into the string, in the order find_changes gives them, so a case
      // fixes that order too, while kind, weight and source stay out of it.
      text += std::to_string(change.line) + ": " + change.text + "\n";
    }
    return text;
  };
  // An outline's statements are read where entries differ: the same answer.
  const std::string text = listed(maximus::read_ctl);
  // A failure here does not stop the test: the full reader's text is still returned and compared
  // with the case's own expectation.
  EXPECT_EQ(listed(maximus::read_ctl_outline), text);
  return text;
}

std::string division(const std::string& head, const std::string& areas) {
  return "MsgDivisionBegin " + head + "\n" + areas + "MsgDivisionEnd\n";
}

std::string area(const std::string& name, const std::string& tag, const std::string& path,
                 const std::string& more = "") {
  return "MsgArea " + name + "\nTag     " + tag + "\nPath    " + path + "\n" + more +
         "End MsgArea\n";
}

const std::string kBanner = "% banner\n";
const std::string kOs2 = area("OS2", "FIDO.OS2", "/msg/os2");           // 4 lines
const std::string kLinux = area("LINUX", "FIDO.LINUX", "/msg/linux");  // 4 lines
const std::string kFido = division("FidoNet Normal . FidoNet echomail", kOs2 + kLinux);

// changes holds the whole expected listing, each line with its line end; an empty string means
// that nothing may be reported.
struct ChangeCase {
  const char* what;
  std::string old_ctl;
  std::string new_ctl;
  std::string changes;
};

// The cases run under the suite name Cases/Changes, so the plain tests named Changes further down
// form a suite of their own and need not share this fixture.
class Changes : public ::testing::TestWithParam<ChangeCase> {};

// GoogleTest numbers the cases by their place in the list, so a case put in the middle renumbers
// those after it; the printed what tells which one failed.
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
        ChangeCase{"what the compiler stores alike: synonyms, letter case, word order, "
                   "Loc, Style lines added up, a Path's blanks and separator at its end",
                   kBanner + division("D Normal . x",
                                      "MsgArea A\ntag T\nDescription Chat\npath /p/a/  \n"
                                      "Style Squish Private Public\nstyle HiBit Loc\n"
                                      "Application x\nEnd MsgArea\n"),
                   kBanner + division("D Normal . x",
                                      "MsgArea A\nTag T\nDesc Chat\nPath /p/a\n"
                                      "Style Pub HighBit Pvt Squish Local\nApp x\nEnd MsgArea\n"),
                   ""},
        ChangeCase{"a text given twice: the later counts; Renum Max and Days apart",
                   kBanner + division("D Normal . x", area("A", "T", "/p", "ACS Sysop\nACS Normal\n"
                                                                       "Renum Days 7\nRenum Max 0100\n")),
                   kBanner + division("D Normal . x", area("A", "T", "/p", "Renum Max 100 msgs\n"
                                                                       "ACS Normal\nRenum Days 7\n")),
                   ""},
        ChangeCase{"blanks at the end of a text are kept and shown",
                   kBanner + division("D Normal . x ", area("A", "T", "/p", "Desc Chat\n")),
                   kBanner + division("D Normal . x", area("A", "T ", "/p", "Desc Chat \n")),
                   "2: division 'D': description 'x ' becomes 'x' (blanks at the end differ)\n"
                   "4: area D.A (T): Tag 'T' becomes 'T ' (blanks at the end differ)\n"
                   "6: area D.A (T): Desc 'Chat' becomes 'Chat ' (blanks at the end differ)\n"},
        ChangeCase{"another base or flag in Style is a change, in the file's words",
                   kBanner + division("D Normal . x", area("A", "T", "/p", "Style Squish Pvt\n")),
                   kBanner + division("D Normal . x", area("A", "T", "/p", "Style *.MSG Private\n")),
                   "6: area D.A (T): Style 'Squish Pvt' becomes '*.MSG Private'\n"},
        ChangeCase{"a division and an area that move, names in other letter case",
                   kBanner + division("A Normal . a", kOs2 + kLinux) + division("B Normal . b", ""),
                   kBanner + division("b Normal . b", "") +
                       division("A Normal . a", kLinux + area("os2", "FIDO.OS2", "/msg/os2")),
                   "2: division 'A' moves to another place among the divisions\n"
                   "3: area A.os2 (FIDO.OS2): name 'OS2' becomes 'os2'\n"
                   "3: area A.os2 (FIDO.OS2) moves to another place in its division\n"
                   "12: division 'b': name 'B' becomes 'b'\n"},
        ChangeCase{"one area taken from the front to the end: that one moved",
                   kBanner + division("D Normal . x", area("A", "A", "/a") + area("B", "B", "/b") +
                                                          area("C", "C", "/c") + area("E", "E", "/e")),
                   kBanner + division("D Normal . x", area("B", "B", "/b") + area("C", "C", "/c") +
                                                          area("E", "E", "/e") + area("A", "A", "/a")),
                   "3: area D.A (A) moves to another place in its division\n"},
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
                   "2: division 'fidonet': name 'FidoNet' becomes 'fidonet'\n"
                   "2: division 'fidonet': access rule 'Normal' becomes 'Sysop'\n"
                   "2: division 'fidonet': description 'FidoNet echomail' becomes 'Sysop only'\n"},
        ChangeCase{"settings added and removed: Renum Days is one of its own",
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
  const std::vector<Change> changes = {
      {ChangeKind::kAreaAdded, 0, "", 0, ""}, {ChangeKind::kAreaAdded, 0, "", 0, ""},
      {ChangeKind::kDivisionChanged, 2, "", 0, ""}, {ChangeKind::kAreaRemoved, 4, "", 0, ""}};
  // The counts come in the order of ChangeKind, not of the list: the division change stands second
  // to last in the vector but first in the summary. One is written in the singular, two in the
  // plural.
  EXPECT_EQ(changes_summary(changes),
            "tolvane-check: 4 changes (1 division change, 2 areas added, 1 area removed)\n");
  // A change with a source line gets a second line naming the configuration file, that line and
  // the source; both file names are printed as passed.
  EXPECT_EQ(format_change({ChangeKind::kAreaChanged, 12, "area D.A (T): x", 4, "acs of area T"},
                          "max\\msgarea.ctl", "tolvane.cfg"),
            "max\\msgarea.ctl:12: change: area D.A (T): x\n  from: tolvane.cfg:4, acs of area T\n");
}

// Line ends change only where the run writes other ones than the file has;
// a CR inside a FastEcho text is written again.
TEST(Changes, LineEndsOnlyWhereTheRunWritesOthers) {
  const std::string lf = kBanner + kFido;
  std::string cr_lf;
  // Made from lf, so that the two texts differ in nothing but their line ends.
  for (const char c : lf) cr_lf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The CR belongs to the path, yet with the LF after it the line looks just like one ending in CR
  // LF.
  const std::string path_with_cr = kBanner + division("FidoNet Normal . f", area("OS2", "T", "/m\r"));
  // Old text first, as line_end_change takes it; find_changes takes the composed file before the
  // old one.
  const auto change = [](const std::string& old_ctl, const std::string& new_ctl,
                         platform::PathRules rules) {
    return line_end_change(maximus::read_ctl(old_ctl), maximus::read_ctl(new_ctl), rules).has_value();
  };
  EXPECT_TRUE(change(cr_lf, lf, platform::PathRules::kPosix));
  // The same pair is no change under kDos, as the rule is for hosts that write LF alone.
  EXPECT_FALSE(change(cr_lf, lf, platform::PathRules::kDos));
  EXPECT_FALSE(change(lf, lf, platform::PathRules::kPosix));
  EXPECT_FALSE(change(path_with_cr, path_with_cr, platform::PathRules::kPosix));
  // Every line of cr_lf ends in CR LF, so the first such line is the banner.
  EXPECT_EQ(line_end_change(maximus::read_ctl(cr_lf), maximus::read_ctl(lf), platform::PathRules::kPosix)->line, 1);
}

}  // namespace
}  // namespace tolvane::preview
