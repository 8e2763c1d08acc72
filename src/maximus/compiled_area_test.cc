/*
 * Pairs of area bodies are compiled and compared by what is stored, and paths are compared with
 * the form opened_path gives them. For the pairs, stored_alike wraps both bodies in an area, reads
 * and compiles them for the case's host, then compares slots and Override lists; the result has to
 * equal the case's alike flag. Cases that expect a difference guard against rules that merge too
 * much. The path test runs a table of its own for both hosts.
 */
#include "maximus/compiled_area.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::maximus {
namespace {

// True when the compiler stores the same for both areas' statements.
bool stored_alike(const std::string& one, const std::string& other, Host host) {
  // The wrapping lines put the area outside divisions, so it is found at divisions[0].areas.at(0).
  // A body that is not empty has to end in a line break, or End would join its last line and not
  // close the area. Both files stay in scope while x and y are used, since stored values refer to
  // their text.
  const CtlFile a = read_ctl("MsgArea A\n" + one + "End\n");
  const CtlFile b = read_ctl("MsgArea A\n" + other + "End\n");
  const CompiledArea x = compile_area(a.divisions[0].areas.at(0), host);
  const CompiledArea y = compile_area(b.divisions[0].areas.at(0), host);
  for (std::size_t s = 0; s < kSlotCount; ++s) {
    const auto slot = static_cast<Slot>(s);
    // A slot that no statement gives counts as its default, so writing a default out equals
    // leaving it out: in the Renum case one side gives Max 0 and the other no Max, and both
    // compare as 0.
    const std::string& left = x[slot].given ? x[slot].value : default_value(slot);
    const std::string& right = y[slot].given ? y[slot].value : default_value(slot);
    if (left != right) return false;
  }
  // The sizes come first because the loop indexes both lists by the length of x's. Values are then
  // matched by position, which makes the order of Override lines count.
  if (x.overrides.size() != y.overrides.size()) return false;
  for (std::size_t i = 0; i < x.overrides.size(); ++i) {
    if (x.overrides[i].value != y.overrides[i].value) return false;
  }
  return true;
}

struct StoredCase {
  const char* what;
  std::string one, other;
  bool alike;
  Host host = Host::kUnix;
};

class Stored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(Stored, AsTheCompilerStoresIt) {
  EXPECT_EQ(stored_alike(GetParam().one, GetParam().other, GetParam().host), GetParam().alike)
      << GetParam().what;
}

// Squish and fourteen Echo make fifteen style words. The line has 82 characters, 86 with Pvt
// behind it, under the 119 of a piece, so a dropped Pvt comes from the word limit and not from the
// line being split.
const std::string k15Echo = "Style Squish Echo Echo Echo Echo Echo Echo Echo Echo Echo Echo "
                            "Echo Echo Echo Echo";

// The last case sits on the piece limit: "Desc " is 5 characters and 114 more make 119, so the Tag
// behind them starts a new piece and reads as if it stood on its own line.
INSTANTIATE_TEST_SUITE_P(
    Rules, Stored,
    ::testing::Values(
        StoredCase{"the later of two, cut at a comment", "Tag X\nTag Y;old\n", "Tag Y\n", true},
        StoredCase{"the earlier of two is not kept", "Tag Y\nTag X\n", "Tag Y\n", false},
        StoredCase{"15 words a Style line, counted per line",
                   k15Echo + " Pvt\n", k15Echo + "\n", true},
        StoredCase{"a 16th word on a line of its own counts", k15Echo + "\nStyle Pvt\n",
                   "Style Squish Echo Pvt\n", true},
        StoredCase{"neither Pub nor Pvt is Pub, no base is Squish", "Style Echo\n",
                   "Style Squish Pub Echo\n", true},
        StoredCase{"Pvt alone is not Pub", "Style Pvt\n", "Style Pub\n", false},
        StoredCase{"Attach on a *.MSG base stores nothing", "Style *.MSG Attach Audit\n",
                   "Style *.MSG\n", true},
        StoredCase{"the later base keeps Attach", "Style *.MSG\nStyle Squish Attach\n",
                   "Style Squish\n", false},
        StoredCase{"an unknown word and Loc store nothing", "Style Squish Shiny Loc\n",
                   "Style Squish\n", true},
        StoredCase{"a Path's blanks and one '/' at its end", "Path /m/chat/   \n",
                   "Path /m/chat\n", true},
        StoredCase{"a tab is kept", "Path /m/chat\t\n", "Path /m/chat\n", false},
        StoredCase{"two '/' are not one", "Path /m/chat//\n", "Path /m/chat/\n", false},
        StoredCase{"a '\\' is no separator for UNIX", "Path /m/chat\\\n", "Path /m/chat\n", false},
        StoredCase{"nor letter case", "Path /m/Chat\n", "Path /m/chat\n", false},
        StoredCase{"for OS/2 and Windows a '\\' is one", "Path C:\\M\\CHAT\\\n",
                   "Path C:\\M\\CHAT\n", true, Host::kOs2OrWindows},
        StoredCase{"and a '/' is not", "Path C:\\M\\CHAT/\n", "Path C:\\M\\CHAT\n", false,
                   Host::kOs2OrWindows},
        StoredCase{"Origin: its fields apart however, .0 and @domain no part",
                   "Origin\t1:2/3.0@fidonet   1:2/3.0\tMy  Board\n",
                   "Origin 1:2/3 1:2/3@fidonet My  Board\n", true},
        StoredCase{"the Origin's text keeps its inner and its trailing blanks",
                   "Origin 1:2/3 1:2/3 My  Board \n", "Origin 1:2/3 1:2/3 My Board\n", false},
        StoredCase{"another seen-by address", "Origin 1:2/3 1:2/4 B\n", "Origin 1:2/3 1:2/3 B\n",
                   false},
        StoredCase{"Renum 0 is none, leading zeros and words no part",
                   "Renum Max 0\nRenum Days 0030 days\n", "Renum Days 30\n", true},
        StoredCase{"Override lines are a list: the same twice is two",
                   "Override message msg_enter Sysop\nOverride message msg_enter Sysop\n",
                   "Override message msg_enter Sysop\n", false},
        StoredCase{"Override words however far apart, their order counts",
                   "Override  message\tmsg_enter Sysop\nOverride message msg_reply Sysop\n",
                   "Override message msg_enter Sysop\nOverride message msg_reply Sysop\n", true},
        StoredCase{"unknown statements, App and comments store nothing",
                   "Frobnicate yes\nApp x\n% note\n; note\n\n", "", true},
        StoredCase{"statement order does not count", "Desc D\nTag T\n", "Tag T\nDesc D\n", true},
        StoredCase{"the rest of a long line is read as a line of its own",
                   "Desc " + std::string(114, 'd') + "Tag T\n",
                   "Desc " + std::string(114, 'd') + "\nTag T\n", true}));

// One base under the spellings Maximus opens as it: on UNIX the drive
// letter goes and '\\' is '/', on OS/2 and Windows '/' is '\\' and letter case
// is none; on both "." parts, doubled separators and one at the end are
// read as nothing, ".." is kept.
TEST(OpenedPath, IsThePathAsMaximusOpensIt) {
  struct Case {
    const char* path;
    Host host;
    const char* opened;
  };
  // Two kinds of separator are special: the root path keeps its single one, and the pair that
  // begins a network path on OS/2 or Windows stays a pair, while doubled ones further in become
  // one.
  const Case kCases[] = {
      {"C:\\MAX\\MSG\\SYSOP", Host::kUnix, "/MAX/MSG/SYSOP"},
      {"/MAX/MSG/SYSOP", Host::kUnix, "/MAX/MSG/SYSOP"},
      {"D:\\MAX\\MSG\\SYSOP\\", Host::kUnix, "/MAX/MSG/SYSOP"},
      {"C:/MAX/MSG/SYSOP", Host::kUnix, "/MAX/MSG/SYSOP"},
      {"C:\\MAX\\MSG\\.\\SYSOP", Host::kUnix, "/MAX/MSG/SYSOP"},
      {"C:\\MAX\\\\MSG\\SYSOP", Host::kUnix, "/MAX/MSG/SYSOP"},
      {"/max/msg/sysop", Host::kUnix, "/max/msg/sysop"},
      {"/m/a/../sysop", Host::kUnix, "/m/a/../sysop"},
      {"msg/./chat//", Host::kUnix, "msg/chat"},
      {"/m/chat\r", Host::kUnix, "/m/chat"},
      {"/", Host::kUnix, "/"},
      {"C:/max/msg/sysop/", Host::kOs2OrWindows, "C:\\MAX\\MSG\\SYSOP"},
      {"c:\\MAX\\.\\MSG\\\\SYSOP", Host::kOs2OrWindows, "C:\\MAX\\MSG\\SYSOP"},
      {"D:\\MAX\\MSG\\SYSOP", Host::kOs2OrWindows, "D:\\MAX\\MSG\\SYSOP"},
      {"\\\\server\\msg\\sysop", Host::kOs2OrWindows, "\\\\SERVER\\MSG\\SYSOP"},
  };
  for (const Case& c : kCases) EXPECT_EQ(opened_path(c.path, c.host), c.opened) << c.path;
}

}  // namespace
}  // namespace tolvane::maximus
