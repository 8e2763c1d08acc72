#include "config/global_settings.h"

#include "config/config_line.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_file.h"

namespace tolvane::config {
namespace {

struct FirstPass {
  int result;
  GlobalSettings settings;
  std::string out;
  std::string err;
};

FirstPass first_pass(const std::string& text) {
  testing::MemoryInputFile file(text);
  platform::LineReader reader(file);
  testing::StringSink out, err;
  platform::Console console{out, err};
  FirstPass pass{0, GlobalSettings{}, "", ""};
  pass.result = read_global_settings(reader, pass.settings, console);
  pass.out = out.text;
  pass.err = err.text;
  return pass;
}

std::string warning(const std::string& line) {
  return "Error in line: " + line + "\n - Keyword unknown or misplaced!\n";
}

TEST(FirstPass, BlankAndCommentLinesAreSilent) {
  const FirstPass pass = first_pass("\n   \n; comment\n\t;x\r\n\x1A");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.out + pass.err, "");
  EXPECT_STREQ(pass.settings.origin, "");
  EXPECT_STREQ(pass.settings.fepath, "");
  EXPECT_STREQ(pass.settings.maxpath, "");
}

TEST(FirstPass, StoresGlobalKeywordsWhereverTheyStand) {
  const FirstPass pass = first_pass(
      "   FEPATH    D:\\FE\\   \r\n"
      "fegroup A\nacs 0\nEnd   FeGroup\n"
      "maxpath d:\\max\n"
      "group B, 0, x\n"
      "MAXPATH e:\\max\\\n"
      "ORIGIN " + std::string(75, 'o') + "\n");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.out, "");
  EXPECT_STREQ(pass.settings.fepath, "D:\\FE");
  EXPECT_STREQ(pass.settings.maxpath, "e:\\max");
  EXPECT_EQ(std::string(pass.settings.origin), std::string(60, 'o'));
}

TEST(FirstPass, WarnsAboutMisplacedLinesAndGoesOn) {
  const FirstPass pass = first_pass(
      "end fegroup\n"
      "group A, 0, x\n"
      "acs 10\n"
      "fegroup B\n"
      "FEPATH x\n"
      "fegroup C\n"
      "end fegroup now\n"
      "name still inside\n"
      "end fegroup\n"
      "bogus   words\n");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.out, warning("end fegroup") + warning("acs 10") +
                          warning("FEPATH x") + warning("fegroup C") +
                          warning("end fegroup now") + warning("bogus words"));
  EXPECT_STREQ(pass.settings.fepath, "");
}

TEST(FirstPass, EmptyOriginClearsItAndWarns) {
  const FirstPass pass = first_pass("ORIGIN My BBS\nORIGIN\n");
  EXPECT_EQ(pass.result, kGlobalsRead);
  EXPECT_EQ(pass.out, warning("ORIGIN"));
  EXPECT_STREQ(pass.settings.origin, "");
}

TEST(FirstPass, EmptyDirectoryEndsThePass) {
  for (const char* line : {"FEPATH", "FEPATH \\", "MAXPATH", "maxpath \t\\ "}) {
    const FirstPass pass = first_pass(std::string("ORIGIN x\n") + line +
                                      "\r\nbogus\n");
    EXPECT_EQ(pass.result, kEmptyDirectory) << line;
    char normalized[kLineCapacity];
    EXPECT_EQ(pass.err, std::string("Error in tolvane.cfg - line:") +
                            normalize_line(line, normalized))
        << line;
    EXPECT_EQ(pass.out, "") << "the pass stops at the error";
  }
}

TEST(FirstPass, ContinuationPiecesOfLongLinesAreLinesOfTheirOwn) {
  const std::string value(250, 'v');
  const FirstPass pass = first_pass("ORIGIN " + value + "\n");
  EXPECT_EQ(std::string(pass.settings.origin), std::string(60, 'v'));
  EXPECT_EQ(pass.out, warning(std::string(3, 'v')));
}

}  // namespace
}  // namespace tolvane::config

namespace tolvane::config {
namespace {

TEST(FirstPass, RemembersTheLinesOfTheGlobalValues) {
  testing::MemoryInputFile file("FEPATH a\nORIGIN one\nfegroup A\norigin x\nend fegroup\n"
                                "ORIGIN two\nMAXPATH m\n");
  platform::LineReader reader(file);
  testing::StringSink out, err;
  platform::Console console{out, err};
  GlobalSettings settings{};
  GlobalSourceLines lines;
  ASSERT_EQ(read_global_settings(reader, settings, console, &lines), kGlobalsRead);
  EXPECT_EQ(lines.fepath, 1);
  EXPECT_EQ(lines.origin, 6) << "the last value wins, a block's origin is not global";
  EXPECT_EQ(lines.maxpath, 7);
}

}  // namespace
}  // namespace tolvane::config
