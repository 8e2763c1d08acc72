/*
 * Checks PATHMAP from the written value to the path Maximus is given. mapped runs the steps in the
 * order they need: parse the values, find the mapping for the path, then map the path with it, or
 * return it as it is when none matches. The last test looks at parsing alone, with its length
 * limits and quotes.
 */
#include "config/path_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane::config {
namespace {

PathMapping mapping(const char* value) {
  PathMapping parsed{};
  // EXPECT_TRUE rather than ASSERT_TRUE, which cannot stand in a function that returns a value. A
  // bad value is reported and the mapping still returned.
  EXPECT_TRUE(parse_path_mapping(value, parsed)) << value;
  return parsed;
}

// The Path line a FastEcho path gets from a list of PATHMAP values; the
// path itself when none matches.
std::string mapped(const std::vector<const char*>& values, const char* path) {
  std::vector<PathMapping> mappings;
  for (const char* value : values) mappings.push_back(mapping(value));
  const int found = find_path_mapping(mappings.data(), mappings.size(), path);
  if (found < 0) return path;
  // Room for the longest <to> of 55, a path of 64 and the terminator: 120 bytes.
  char out[kMappedPathCapacity];
  return std::string(out, map_path(mappings[static_cast<std::size_t>(found)], path, out));
}

struct MappingCase {
  const char* what;
  std::vector<const char*> values;  // as the first pass stores them
  const char* path;
  const char* expected;
};

class PathMap : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PathMap, GivesTheMaximusPath) {
  EXPECT_EQ(mapped(GetParam().values, GetParam().path), GetParam().expected)
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathMap,
    ::testing::Values(
        MappingCase{"to a POSIX directory", {"C:\\MAX\\MSG\\ /var/max/msg"},
                    "C:\\MAX\\MSG\\CHAT", "/var/max/msg/CHAT"},
        MappingCase{"another drive", {"C:\\ M:"}, "C:\\MAX\\MSG\\CHAT", "M:\\MAX\\MSG\\CHAT"},
        MappingCase{"the root of every drive-less path", {"\\ /srv/fe"}, "\\MSG\\CHAT",
                    "/srv/fe/MSG/CHAT"},
        MappingCase{"part of a directory name does not match", {"C:\\MAX /m"},
                    "C:\\MAXIMUS\\MSG", "C:\\MAXIMUS\\MSG"},
        MappingCase{"the directory itself", {"C:\\MAX\\MSG /m"}, "C:\\MAX\\MSG", "/m"},
        MappingCase{"a <to> of / on its own directory", {"C:\\MAX /"}, "C:\\MAX", "/"},
        MappingCase{"a <to> of / below it", {"C:\\MAX /"}, "C:\\MAX\\MSG\\A", "/MSG/A"},
        MappingCase{"the longest <from> wins", {"C:\\ /c", "C:\\MAX\\MSG /msg", "C:\\MAX /max"},
                    "C:\\MAX\\MSG\\CHAT", "/msg/CHAT"},
        MappingCase{"the earlier line on a tie", {"c:/max /first", "C:\\MAX /second"},
                    "C:\\MAX\\X", "/first/X"},
        MappingCase{"letter case and both separators", {"c:/Max\\msg /m"},
                    "C:\\MAX/MSG\\CHAT", "/m/CHAT"},
        MappingCase{"letter case of the path is kept", {"C:\\ /c"}, "c:\\Max\\Chat",
                    "/c/Max/Chat"},
        MappingCase{"a DOS <to> keeps the separators", {"C:\\MAX M:\\BBS"}, "C:\\MAX/MSG\\A",
                    "M:\\BBS/MSG\\A"},
        MappingCase{"no mapping matches", {"D:\\ /d"}, "C:\\MAX\\CHAT", "C:\\MAX\\CHAT"},
        MappingCase{"a quoted <from> holds a blank", {"\"C:\\MY MSGS\" /srv/msgs"},
                    "C:\\MY MSGS\\CHAT", "/srv/msgs/CHAT"},
        MappingCase{"a quoted <from> without a blank", {"\"C:\\MAX\\\" /m"}, "C:\\MAX\\A",
                    "/m/A"},
        MappingCase{"an unquoted <from> ends at its blank", {"C:\\MY MSGS /srv/msgs"},
                    "C:\\MY MSGS\\CHAT", "C:\\MY MSGS\\CHAT"},
        MappingCase{"an empty path stays empty", {"C:\\ /c", "\\ /root"}, "", ""}));

TEST(PathMap, ParsesTheTwoSidesAsWritten) {
  PathMapping parsed{};
  EXPECT_FALSE(parse_path_mapping("C:\\MAX", parsed)) << "no <to>";
  // The limit of 55 counts the side as written: "C:\" and 53 more make 56, with 52 they make 55.
  EXPECT_FALSE(parse_path_mapping(("C:\\" + std::string(53, 'x') + " /t").c_str(), parsed));
  EXPECT_TRUE(parse_path_mapping(("C:\\" + std::string(52, 'x') + " /t").c_str(), parsed));
  EXPECT_FALSE(parse_path_mapping(("C:\\ /" + std::string(55, 't')).c_str(), parsed));
  EXPECT_FALSE(parse_path_mapping("\"C:\\MY MSGS /srv/msgs", parsed)) << "no closing quote";
  EXPECT_FALSE(parse_path_mapping("\"C:\\MY MSGS\"", parsed)) << "quoted, no <to>";
  EXPECT_FALSE(parse_path_mapping("\"C:\\A\"B /t", parsed)) << "no blank behind the quote";
  EXPECT_FALSE(parse_path_mapping("\"\" /t", parsed)) << "nothing in the quotes";
  EXPECT_TRUE(parse_path_mapping(("\"C:\\" + std::string(52, 'x') + "\" /t").c_str(), parsed))
      << "55 inside the quotes";
  EXPECT_FALSE(parse_path_mapping(("\"C:\\" + std::string(53, 'x') + "\" /t").c_str(), parsed))
      << "56 inside the quotes";
  // The separator before the closing quote is stripped like one at the end of an unquoted side.
  const PathMapping quoted = mapping("\"C:\\MY MSGS\\\" /srv/msgs/");
  EXPECT_STREQ(quoted.from, "C:\\MY MSGS");
  EXPECT_STREQ(quoted.to, "/srv/msgs");
  // Both slashes are stripped, so to is empty; to_first still tells that a '/' was written, which
  // map_path needs for the root and for changing '\' to '/'.
  const PathMapping to_root = mapping("C:\\MAX\\ //");
  EXPECT_STREQ(to_root.from, "C:\\MAX");
  EXPECT_STREQ(to_root.to, "");
  EXPECT_EQ(to_root.to_first, '/');
}

}  // namespace
}  // namespace tolvane::config
