// The fixture builder is checked against the file layout byte by byte, so
// that the loader tests cannot pass on an offset both sides got wrong.
#include "fastecho_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tolvane::testing {
namespace {

// at() throws past the end, so a file that came out too short fails the test instead of reading
// stray memory; the cast keeps bytes from 0x80 up from turning negative.
unsigned byte_at(const std::string& bytes, std::size_t offset) {
  return static_cast<unsigned char>(bytes.at(offset));
}

// Puts the value together low byte first, on its own and without the builder's helpers.
unsigned u16_at(const std::string& bytes, std::size_t offset) {
  return byte_at(bytes, offset) | (byte_at(bytes, offset + 1) << 8);
}

TEST(FastEchoFixture, DescriptionBuildsTheDocumentedLayout) {
  const std::string bytes = build_fastecho_cfg(parse_fastecho_description(
      "# comment\n"
      "header skip=2x3\n"
      "akas\n  aka 2:240/100.7\n"
      "block type=99 size=4\n"
      "groups\n  group A \"Local Areas\"\n"
      "area \"MY.TAG\" group=C base=jam kind=net read=0x102 write=515 aka=4 "
      "flags=0x10 path=D:\\MSG desc=\"Some words\"\n"
      "tail 5\n"));
  // The three blocks with their six-byte headers: 48 for one aka, 10 for the filler block and 42
  // for one group name, 100 in all.
  const std::size_t extension = 6 + 42 + 6 + 4 + 6 + 36;
  // The whole file is 4644 + 100 + 6 + 190 + 5 = 4945 bytes. The test stops here on a mismatch, as
  // the offsets below would then mean nothing.
  ASSERT_EQ(bytes.size(), 4644 + extension + 6 + 190 + 5);
  EXPECT_EQ(u16_at(bytes, 0), 6u);
  EXPECT_EQ(u16_at(bytes, 6), 2u);
  EXPECT_EQ(u16_at(bytes, 8), 1u);
  EXPECT_EQ(byte_at(bytes, 3250), 1u);
  EXPECT_EQ(byte_at(bytes, 3816), 1u);
  EXPECT_EQ(u16_at(bytes, 4638), 3u);
  // The field has four bytes, but 100 fits in the lower two.
  EXPECT_EQ(u16_at(bytes, 4640), extension);

  const std::size_t aka = 4644;
  EXPECT_EQ(u16_at(bytes, aka), 7u);
  EXPECT_EQ(u16_at(bytes, aka + 2), 42u);
  EXPECT_EQ(u16_at(bytes, aka + 6), 2u);
  EXPECT_EQ(u16_at(bytes, aka + 8), 240u);
  EXPECT_EQ(u16_at(bytes, aka + 10), 100u);
  EXPECT_EQ(u16_at(bytes, aka + 12), 7u);
  const std::size_t other = aka + 6 + 42;
  EXPECT_EQ(u16_at(bytes, other), 99u);
  EXPECT_EQ(u16_at(bytes, other + 2), 4u);
  const std::size_t names = other + 6 + 4;
  EXPECT_EQ(u16_at(bytes, names), 12u);
  // The twelfth character is the NUL that follows a name shorter than its field.
  EXPECT_EQ(bytes.substr(names + 6, 12), std::string("Local Areas\0", 12));

  const std::size_t area = 4644 + extension + 6;
  EXPECT_EQ(bytes.substr(area, 7), std::string("MY.TAG\0", 7));
  EXPECT_EQ(u16_at(bytes, area + 56), 0x102u);
  EXPECT_EQ(u16_at(bytes, area + 58), 515u);
  EXPECT_EQ(byte_at(bytes, area + 60), 4u);
  // Group C is stored as 2.
  EXPECT_EQ(byte_at(bytes, area + 61), 2u);
  EXPECT_EQ(byte_at(bytes, area + 62), 0x13u);
  EXPECT_EQ(byte_at(bytes, area + 65), 0x10u);
  EXPECT_EQ(bytes.substr(area + 82, 7), std::string("D:\\MSG\0", 7));
  EXPECT_EQ(bytes.substr(area + 138, 11), std::string("Some words\0", 11));
}

TEST(FastEchoFixture, MistakesNameTheirLine) {
  // In turn: an unknown directive, an aka with no akas block open, a base that is neither name nor
  // number, a first group not lettered A, and a quote left open.
  for (const char* text : {"bogus\n", "aka 1:2/3\n", "area A base=nothing\n",
                           "groups\ngroup B \"x\"\n", "area \"open\n"}) {
    EXPECT_THROW(parse_fastecho_description(text), std::runtime_error) << text;
  }
}

}  // namespace
}  // namespace tolvane::testing
