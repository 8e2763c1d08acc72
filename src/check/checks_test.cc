/*
 * Feeds small control files, written as strings, through read_ctl and check_ctl and compares the
 * findings, flattened into one string, with the string expected. Because whole strings are
 * compared, a case pins the line, name, quoted text and order of its findings, and an unexpected
 * extra finding fails it too. One parameterised suite runs without a host, so it covers what the
 * text alone shows. The path tests add a host with POSIX or DOS rules and an in-memory file
 * system, where a base exists only if the test put it there.
 */
#include "check/checks.h"

#include <gtest/gtest.h>

#include <string>

#include "maximus/opened_paths.h"
#include "support/memory_file_system.h"

namespace tolvane::check {
namespace {

// The findings as "line:check 'text'", one after the other.
std::string findings_of(const std::string& ctl, bool written_by_tolvane = true,
                        const CheckHost& host = CheckHost{}) {
  // Each finding ends in a blank, so an expected string ends in one too, as in "4:style-word
  // 'Shiny' ". No findings at all give an empty string.
  std::string text;
  // The parsed file is a temporary that may be gone once the loop body runs. The body therefore
  // reads just the line, the check's name and the quoted string, which the finding owns, and not
  // place.statement_text, which points into the file.
  for (const Finding& finding : check_ctl(maximus::read_ctl(ctl), written_by_tolvane, host)) {
    text += std::to_string(finding.line) + ":" + finding.check->name + " '" +
            finding.quoted + "' ";
  }
  return text;
}

std::string area(const std::string& statements, const std::string& name = "A") {
  return "MsgDivisionBegin Div Normal . Desc\n"  // line 1
         "MsgArea " + name + "\n"                // line 2
         "Tag     T\n"                           // line 3
         + statements +                          // from line 4
         "End MsgArea\n"
         "MsgDivisionEnd\n";
}

// A check is found by its id: the table holds every id once, in its place.
TEST(CheckTable, HoldsEveryCheckAtItsId) {
  // kCount stands last in an enum that starts at 0, so it equals the number of ids. A check added
  // to the enum without a row in the table fails here; a row in the wrong place fails in the loop
  // below, which prints its name.
  ASSERT_EQ(all_checks().size(), static_cast<std::size_t>(CheckId::kCount));
  for (std::size_t i = 0; i < all_checks().size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(all_checks()[i].id), i) << all_checks()[i].name;
  }
}

// The text in "what" is printed when the case fails; an empty "findings" means that the file must
// pass without any.
struct CtlCase {
  const char* what;
  std::string ctl;
  std::string findings;
};

class CtlRules : public ::testing::TestWithParam<CtlCase> {};

TEST_P(CtlRules, FindWhatMaximusDoesSilently) {
  // Runs with the defaults of findings_of: the file counts as written by tolvane, so its divisions
  // need "." as display file, and no host is given, so paths and access rules are not judged.
  EXPECT_EQ(findings_of(GetParam().ctl), GetParam().findings) << GetParam().what;
}

// Behind the 8 characters of "Desc    " this makes a line of 128. The first 119 are read as one
// piece, which leaves the 9 x's that the over-long case expects.
const std::string k120(120, 'x');

// The long lines are measured to the character. Outside areas, "MsgDivisionBegin Div Normal . "
// has 30 characters, so 224 more fill the 254 and "Colour" becomes a line of its own; the Div2
// line, 31 + 223, just fits. Inside an area, 8 + 111 = 119 puts "End" at the start of the second
// piece. Several cases pair a form that is reported with the nearest one that is not, such as
// Owner with five and four letters, so keep both halves when changing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CtlRules,
    ::testing::Values(
        CtlCase{"a clean entry", area("Desc    D\nPath    P\nACS     Normal\n"
                                      "Style   Squish Echo Pub RealName HighBit \n"
                                      "Origin  2:240/100 2:240/100 Board\n"
                                      "% a comment; and more\n"
                                      "renum max 100\nRENUM Days 30\n"), ""},
        CtlCase{"division without a name",
                "MsgDivisionBegin  Normal . Desc\nMsgDivisionEnd\n",
                "1:division-fields 'MsgDivisionBegin  Normal . Desc' "},
        CtlCase{"division without an access rule",
                "MsgDivisionBegin Div  . Desc\nMsgDivisionEnd\n",
                "1:division-fields 'MsgDivisionBegin Div  . Desc' "},
        CtlCase{"a blank in the access rule",
                "MsgDivisionBegin Div Normal Users . Desc\nMsgDivisionEnd\n",
                "1:division-fields 'MsgDivisionBegin Div Normal Users . Desc' "},
        CtlCase{"comment characters inside an area",
                area("Desc    Fun; games\nACS     Normal%x\n"),
                "4:comment-cuts-value '; games' 5:comment-cuts-value '%x' "},
        CtlCase{"outside areas ';' and '%' cut nothing: part of a name, a description",
                "MsgDivisionBegin Div Normal . Echo; mail 100%\nMsgArea A;B\nEnd\n"
                "MsgDivisionEnd\n",
                ""},
        CtlCase{"outside areas a line is passed over where punctuation comes first",
                "   ; indented\n\t% tab\n* star\n1 ; a digit first\nColour red\n",
                "4:outer-statement '1 ; a digit first' 5:outer-statement 'Colour red' "},
        CtlCase{"outside areas the rest of a line over 254 characters is a line of its own",
                "MsgDivisionBegin Div Normal . " + std::string(224, 'd') + "Colour\n"
                "MsgDivisionBegin Div2 Normal . " + std::string(223, 'd') + "\n",
                "1:line-too-long 'Colour' "},
        CtlCase{"an over-long line", area("Desc    " + k120 + "\n"),
                "4:line-too-long '" + std::string(9, 'x') + "' "},
        CtlCase{"unknown statements", area("Colour red\n  Tagline x\n"),
                "4:unknown-statement 'Colour red' 5:unknown-statement '  Tagline x' "},
        CtlCase{"renum forms", area("Renum 100\nRenum Max x\nRenum Max 100 extra words\n"),
                "4:renum-form 'Renum 100' 5:renum-form 'Renum Max x' "},
        CtlCase{"statement forms the compiler reports",
                area("Owner   ABCDE\nOwner   ABCD\nBarricade menu\nBarricade menu file\n"
                     "MenuName a b c\nMenuName a b\nOverride a b\nOverride a b c\n"
                     "Override a b c D\nOverride a b c DE\n"),
                "4:statement-form 'Owner   ABCDE' 6:statement-form 'Barricade menu' "
                "8:statement-form 'MenuName a b c' 10:statement-form 'Override a b' "
                "13:statement-form 'Override a b c DE' "},
        CtlCase{"a comment cut before the first word ends the area",
                area("End;x\nColour red\n"),
                "5:outer-statement 'Colour red' 6:outer-statement 'End MsgArea' "},
        CtlCase{"the End in the rest of a long line ends the area",
                area("Desc    " + std::string(111, 'd') + "End\nColour red\n"),
                "5:outer-statement 'Colour red' 6:outer-statement 'End MsgArea' "},
        CtlCase{"origin without two addresses",
                area("Origin  My board\nOrigin  .1 2:3/4 ok\n"),
                "4:origin-addresses 'Origin  My board' "},
        CtlCase{"style words", area("Style   Squish Shiny pvt\n"), "4:style-word 'Shiny' "},
        CtlCase{"audit on *.MSG", area("Style   *.MSG Echo\nStyle Audit\n"),
                "2:audit-on-msg 'A' "},
        CtlCase{"attach on *.MSG", area("Style   *.MSG Echo Attach\n"), "2:attach-on-msg 'A' "},
        CtlCase{"attach on Squish", area("Style   Squish Echo Attach\n"), ""},
        CtlCase{"nested divisions give full names",
                "MsgDivisionBegin A Normal . x\nMsgDivisionBegin S Normal . y\nMsgArea X\nEnd\n"
                "MsgDivisionEnd\nMsgDivisionEnd\n"
                "MsgDivisionBegin B Normal . x\nMsgDivisionBegin S Normal . y\nMsgArea X\nEnd\n"
                "MsgDivisionEnd\nMsgDivisionEnd\n"
                "MsgDivisionBegin A Normal . x\nMsgDivisionBegin s Normal . y\nMsgArea x\nEnd\n"
                "MsgDivisionEnd\nMsgDivisionEnd\n",
                "13:duplicate-division 'A' 14:duplicate-division 'A.s' 15:duplicate-area 'A.s.x' "},
        CtlCase{"dots in names",
                "MsgDivisionBegin D.v Normal . x\nMsgArea A.B\nEnd\nMsgDivisionEnd\n",
                "1:dot-in-name 'D.v' 2:dot-in-name 'A.B' "},
        CtlCase{"duplicates",
                "MsgDivisionBegin Div Normal . x\nMsgArea A\nEnd\nMsgDivisionEnd\n"
                "MsgDivisionBegin div Normal . y\nMsgArea a\nEnd\nMsgDivisionEnd\n",
                "5:duplicate-division 'div' 6:duplicate-area 'div.a' "},
        CtlCase{"areas outside divisions named alone",
                "MsgArea A\nEnd\nMsgArea A\nEnd\n", "3:duplicate-area 'A' "},
        CtlCase{"CR LF line ends",
                "MsgDivisionBegin Div Normal . x\r\nMsgArea A\r\nTag T\r\nEnd MsgArea\r\n",
                ""}));

TEST(CtlRules, AHandEditedFileMayNameADisplayFile) {
  // The display file is the third field, here "divdisp" instead of ".". That is accepted in a file
  // edited by hand and reported in one that tolvane wrote; the second expectation leaves open
  // which check reports it.
  const std::string ctl = "MsgDivisionBegin Div Normal divdisp Desc\nMsgDivisionEnd\n";
  EXPECT_EQ(findings_of(ctl, false), "");
  EXPECT_NE(findings_of(ctl, true), "");
}

// Where Maximus would look for each base, on either kind of host.
TEST(CtlRules, PathsMaximusCannotOpenOnThisHost) {
  // One file system serves both hosts. It holds near misses on purpose: names that differ in
  // letter case from the paths asked for, a file where a directory is wanted and a directory where
  // a .sqd file is wanted.
  testing::MemoryFileSystem files;
  files.files["/srv/msg/HERE.sqd"] = "";
  files.directories.insert("/srv/msg/DIR");
  files.files["/srv/msg/FILE"] = "";         // a *.MSG path that is a file
  files.directories.insert("/srv/msg/D.sqd");  // a .sqd that is a directory
  files.files["/srv/msg/chat.sqd"] = "";
  files.files["/srv/msg/UPPER.SQD"] = "";
  files.files["/srv/Other/X.sqd"] = "";
  files.directories.insert("/srv/Other/Sale");
  // Found under DOS rules, where the path keeps its drive and backslashes.
  files.files["M:\\MSG\\HERE.sqd"] = "";
  const auto entry = [](const char* path, const char* base) {
    return area(std::string("Path    ") + path + "\nStyle   " + base + " Echo\n");
  };
  const CheckHost posix{platform::PathRules::kPosix, &files};
  const CheckHost dos{platform::PathRules::kDos, &files};
  struct Case {
    std::string ctl;
    // A reference, so the hosts must outlive the table; both are locals declared above it.
    const CheckHost& host;
    std::string findings;
  };
  // On the POSIX host a drive or backslash is reported first, quoted up to the last separator, and
  // the path is then looked up as it would be opened: "C:\MAX\MSG\CHAT" is missing as
  // "/MAX/MSG/CHAT.sqd". A base that exists in other letter case gives base-case instead of
  // missing-base. Relative paths, and on DOS paths without a drive, are not looked up, since where
  // they lead depends on the current directory or drive.
  for (const Case& c : {
           Case{entry("C:\\srv\\msg\\HERE", "Squish"), posix, "4:dos-path 'C:\\srv\\msg\\' "},
           Case{entry("C:\\MAX\\MSG\\CHAT", "Squish"), posix,
                "4:dos-path 'C:\\MAX\\MSG\\' 4:missing-base '/MAX/MSG/CHAT.sqd' "},
           Case{entry("\\srv\\msg\\DIR", "*.MSG"), posix, "4:dos-path '\\srv\\msg\\' "},
           Case{entry("C:\\srv\\msg\\SALE", "*.MSG"), posix,
                "4:dos-path 'C:\\srv\\msg\\' 4:missing-base '/srv/msg/SALE' "},
           Case{entry("msg\\chat", "Squish"), posix, "4:dos-path 'msg\\' "},
           Case{entry("D:CHAT", "*.MSG"), posix, "4:dos-path 'D:CHAT' "},
           Case{entry("/srv/msg/HERE", "Squish"), posix, ""},
           Case{entry("/srv/msg/GONE", "Squish"), posix, "4:missing-base '/srv/msg/GONE.sqd' "},
           Case{entry("/srv/msg/DIR", "*.MSG"), posix, ""},
           Case{entry("/srv/msg/HERE", "*.MSG"), posix, "4:missing-base '/srv/msg/HERE' "},
           Case{entry("/srv/msg/FILE", "*.MSG"), posix, "4:missing-base '/srv/msg/FILE' "},
           Case{entry("/srv/msg/D", "Squish"), posix, "4:missing-base '/srv/msg/D.sqd' "},
           Case{entry("/srv/msg/CHAT", "Squish"), posix, "4:base-case '/srv/msg/CHAT.sqd' "},
           Case{entry("/srv/msg/UPPER", "Squish"), posix, "4:base-case '/srv/msg/UPPER.sqd' "},
           Case{entry("/srv/other/X", "Squish"), posix, "4:base-case '/srv/other/X.sqd' "},
           Case{entry("/srv/Other/SALE", "*.MSG"), posix, "4:base-case '/srv/Other/SALE' "},
           Case{entry("/srv/other/chat", "Squish"), posix,
                "4:missing-base '/srv/other/chat.sqd' "},
           Case{entry("msg/relative", "Squish"), posix, ""},
           Case{entry("M:\\MSG\\HERE", "Squish"), dos, ""},
           Case{entry("M:\\MSG\\GONE ; old", "Squish"), dos,
                "4:comment-cuts-value '; old' 4:missing-base 'M:\\MSG\\GONE.sqd' "},
           Case{entry("\\MSG\\ROOTED", "Squish"), dos, ""},
           Case{entry("/srv/msg/GONE", "Squish"), dos, ""},
       }) {
    EXPECT_EQ(findings_of(c.ctl, true, c.host), c.findings) << c.ctl;
  }
  // Without path rules even a path with a drive, whose base exists nowhere, gives no finding.
  EXPECT_EQ(findings_of(entry("C:\\GONE", "Squish")), "") << "no host, no judgement";
}

TEST(CtlRules, OtherLetterCaseNamesWhatIsOnDisk) {
  testing::MemoryFileSystem files;
  // Differs from the path asked for in a directory and in the file name, so the detail must give
  // the real spelling of both parts.
  files.files["/srv/Msg/chat.sqd"] = "";
  const std::vector<Finding> findings =
      check_ctl(maximus::read_ctl(area("Path    /srv/MSG/CHAT\nStyle   Squish\n")), true,
                CheckHost{platform::PathRules::kPosix, &files});
  // Stops the test before findings[0] is read from an empty list.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_STREQ(findings[0].check->name, "base-case");
  EXPECT_EQ(findings[0].detail, "(found '/srv/Msg/chat.sqd')");
}

TEST(MaximusForUnix, OpensAPathWithoutItsDriveAndWithSlashes) {
  // A drive is one character and a colon, a digit included, and is dropped; backslashes become
  // slashes while letter case stays. "C:" alone leaves an empty path, and a path without a leading
  // separator stays relative.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\A\\B", "/A/B"}, {"\\A", "/A"},   {"A\\B", "A/B"}, {"1:\\X", "/X"},
      {"C:", ""},           {"", ""},         {"c:/Mixed\\Case", "/Mixed/Case"},
      {"/srv/msg", "/srv/msg"}};
  for (const auto& [path, opened] : cases) EXPECT_EQ(maximus::unix_path_of(path), opened) << path;
}

}  // namespace
}  // namespace tolvane::check
