/*
 * Checks how configured paths are joined, translated, shown and classified, by comparing literal
 * paths with literal results. What host_path and display_path give depends on the host, so those
 * tests choose their expectations by it; is_absolute_path takes its rules as an argument, so both
 * kinds of host are covered in one run. No test opens a file.
 */
#include "platform/host_path.h"

#include <gtest/gtest.h>

namespace tolvane::platform {
namespace {

TEST(JoinPath, UsesOneBackslashOrTheNameAlone) {
  EXPECT_EQ(join_path("", "fastecho.cfg"), "fastecho.cfg");
  EXPECT_EQ(join_path("E:\\FE", "fastecho.cfg"), "E:\\FE\\fastecho.cfg");
  // A bare drive gets the backslash too: "D:msgarea.ctl" would mean the drive's current directory,
  // not its root.
  EXPECT_EQ(join_path("D:", "msgarea.ctl"), "D:\\msgarea.ctl");
}

TEST(HostPath, BackslashesSeparateDirectoriesOnPosix) {
#if defined(_WIN32) || defined(__OS2__)
  EXPECT_EQ(host_path("..\\fe\\fastecho.cfg"), "..\\fe\\fastecho.cfg");
#else
  EXPECT_EQ(host_path("..\\fe\\fastecho.cfg"), "../fe/fastecho.cfg");
  EXPECT_EQ(host_path("/srv/fido/fe"), "/srv/fido/fe");
#endif
}

TEST(HostPath, DisplayedPathsTakeTheHostsFormWithOneSeparatorEach) {
  if (host_path_rules() == PathRules::kPosix) {
    EXPECT_EQ(display_path("fe\\fastecho.cfg"), "fe/fastecho.cfg");
    EXPECT_EQ(display_path("/srv/max/\\msgarea.ctl"), "/srv/max/msgarea.ctl");
    EXPECT_EQ(display_path("/\\msgarea.ctl"), "/msgarea.ctl");
  } else {
    // Only the second of two adjoining separators goes: the '/' stays as typed and is not turned
    // into a backslash.
    EXPECT_EQ(display_path("C:\\MAX/\\msgarea.ctl"), "C:\\MAX/msgarea.ctl");
    EXPECT_EQ(display_path("\\\\server\\max\\msgarea.ctl"), "\\\\server\\max\\msgarea.ctl");
  }
  EXPECT_EQ(display_path("msgarea.ctl"), "msgarea.ctl");
}

TEST(HostPath, AbsolutePathsOfEachKindOfHost) {
  struct Case {
    const char* path;
    bool posix;
    bool dos;
  };
  // "C:MSG" depends on the drive's current directory and "\MAX" on the current drive, so neither
  // is absolute under either set of rules.
  for (const Case& c : {Case{"/var/max/msg", true, false}, Case{"C:\\MAX\\MSG", false, true},
                        Case{"c:/max", false, true}, Case{"\\\\server\\bbs", false, true},
                        Case{"C:MSG", false, false}, Case{"\\MAX", false, false},
                        Case{"msg/chat", false, false}, Case{"", false, false},
                        Case{"C:", false, false}}) {
    EXPECT_EQ(is_absolute_path(c.path, PathRules::kPosix), c.posix) << c.path;
    EXPECT_EQ(is_absolute_path(c.path, PathRules::kDos), c.dos) << c.path;
  }
}

TEST(HostPath, DosPartsAreDriveLettersAndBackslashes) {
  for (const char* dos : {"C:\\MAX", "z:chat", "..\\msg", "/srv\\msg"}) {
    EXPECT_TRUE(has_dos_path_parts(dos)) << dos;
  }
  // "1:2" has a colon in second place, but a digit is no drive letter.
  for (const char* posix : {"/var/max/msg", "msg/chat", "1:2", ""}) {
    EXPECT_FALSE(has_dos_path_parts(posix)) << posix;
  }
}

// What FEPATH or MAXPATH names a file's directory by.
TEST(DirectoryOfFile, IsWhatADirectorySettingGives) {
  // Either separator ends the directory, whichever comes last: "a/b\c" gives "a/b".
  const std::pair<const char*, const char*> cases[] = {
      {"fastecho.cfg", "."},  {"fe/fastecho.cfg", "fe"}, {"/fastecho.cfg", "/"}, {"\\fastecho.cfg", "/"},
      {"C:\\FE\\fastecho.cfg", "C:\\FE"}, {"C:\\x", "C:"}, {"a/b\\c", "a/b"}};
  for (const auto& [path, directory] : cases) EXPECT_EQ(directory_of_file(path), directory) << path;
}

}  // namespace
}  // namespace tolvane::platform
