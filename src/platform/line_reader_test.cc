/*
 * Feeds LineReader from files held in memory and compares the pieces it gives, their line numbers
 * and its flags with expected values. A table covers the translation rules byte by byte, while
 * separate tests cover rewinding, failing reads and seeks, and files longer than the buffer. The
 * last test covers the line counting functions alone, at the limit of an int.
 */
#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/line_number.h"
#include "support/memory_file.h"

namespace tolvane::platform {
namespace {

// Reads until read_line() gives false, which a failed read causes as well as the end, so a test
// that cares must ask failed() afterwards. Pieces are copied as C strings and would stop at a NUL
// byte.
std::vector<std::string> pieces_of(LineReader& reader) {
  std::vector<std::string> pieces;
  while (reader.read_line()) pieces.push_back(reader.line());
  return pieces;
}

std::vector<std::string> read_all(const std::string& bytes) {
  // The reader keeps a reference to the file, so the file is declared first and outlives it.
  testing::MemoryInputFile file(bytes);
  LineReader reader(file);
  return pieces_of(reader);
}

struct TextModeCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> pieces;
};

class TextModeReading : public ::testing::TestWithParam<TextModeCase> {};

TEST_P(TextModeReading, DeliversOs2TextModePieces) {
  EXPECT_EQ(read_all(GetParam().bytes), GetParam().pieces) << GetParam().what;
}

// Exactly kMaxPiece characters: a piece that is full before its line end arrives.
const std::string k254(254, 'x');

// The length cases sit on both sides of the limit. After 253 characters, CR LF becomes one LF that
// fits as the 254th; after 254, the LF has to come as a piece of its own. Of two closing Ctrl-Z
// bytes the first has a byte after it and is kept, the second is dropped. Some literals are split
// because a hex escape would take a following "a" as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextModeReading,
    ::testing::Values(
        TextModeCase{"empty file", "", {}},
        TextModeCase{"LF lines", "a\nb\n", {"a\n", "b\n"}},
        TextModeCase{"CR LF is one LF", "a\r\nb\r\n", {"a\n", "b\n"}},
        TextModeCase{"lone CR is ordinary", "a\rb\n\r", {"a\rb\n", "\r"}},
        TextModeCase{"CR CR LF keeps the first CR", "a\r\r\n", {"a\r\n"}},
        TextModeCase{"last line without LF", "a\nlast", {"a\n", "last"}},
        TextModeCase{"final Ctrl-Z dropped", "a\r\n\x1A", {"a\n"}},
        TextModeCase{"Ctrl-Z elsewhere kept", "a\x1A\nb\x1A\x1A",
                     {"a\x1A\n", "b\x1A"}},
        TextModeCase{"Ctrl-Z alone", "\x1A", {}},
        TextModeCase{"254 characters and LF", k254 + "\n", {k254, "\n"}},
        TextModeCase{"253 characters and CR LF", k254.substr(1) + "\r\n",
                     {k254.substr(1) + "\n"}},
        TextModeCase{"long line in pieces", k254 + k254 + "yz\r\n",
                     {k254, k254, "yz\n"}},
        TextModeCase{"byte order mark at the start passed over", "\xEF\xBB\xBF" "a\r\nb",
                     {"a\n", "b"}},
        TextModeCase{"byte order mark alone", "\xEF\xBB\xBF", {}},
        TextModeCase{"byte order mark elsewhere kept", "a\n\xEF\xBB\xBF\n",
                     {"a\n", "\xEF\xBB\xBF\n"}},
        TextModeCase{"a mark's beginning is no mark", "\xEF\xBB" "x\n", {"\xEF\xBB" "x\n"}}));

TEST(LineReader, TellsTheByteOrderMarkAgainAfterARewind) {
  testing::MemoryInputFile file("\xEF\xBB\xBF" "MAXPATH max\n");
  LineReader reader(file);
  // Nothing is read on construction, so the mark is known only after the first read_line().
  EXPECT_FALSE(reader.skipped_byte_order_mark());
  ASSERT_TRUE(reader.read_line());
  EXPECT_TRUE(reader.skipped_byte_order_mark());
  EXPECT_STREQ(reader.line(), "MAXPATH max\n");
  ASSERT_TRUE(reader.rewind());
  ASSERT_TRUE(reader.read_line());
  EXPECT_STREQ(reader.line(), "MAXPATH max\n");
  // rewind() clears the flag, so true here means that the mark was found a second time.
  EXPECT_TRUE(reader.skipped_byte_order_mark());
}

// A failed read is no end of the file: no piece cut short by it is given,
// wherever in a line or buffer it falls.
TEST(LineReader, AFailedReadEndsTheReadingWithoutAPieceCutShort) {
  std::string bytes;
  // These lines make 24390 bytes, so the limits around 8192 fall at the edge of the reader's first
  // buffer and the last one in a later buffer.
  for (int i = 0; i < 1500; ++i) bytes += "group " + std::to_string(i) + " areas\n";
  for (const std::size_t readable : {std::size_t{0}, std::size_t{5}, std::size_t{8191},
                                     std::size_t{8192}, std::size_t{8200}, bytes.size() - 1}) {
    testing::MemoryInputFile file(bytes);
    file.readable_bytes = readable;
    LineReader reader(file);
    const std::vector<std::string> pieces = pieces_of(reader);
    EXPECT_TRUE(reader.failed()) << readable;
    for (const std::string& piece : pieces) {
      // With one byte short of the whole, only the last LF is lost and the text looks complete;
      // this check would catch such a piece, the next one a piece cut earlier.
      EXPECT_EQ(piece.back(), '\n') << readable;
      EXPECT_NE(piece.find(" areas"), std::string::npos) << readable;
    }
  }
}

TEST(LineReader, ReadsAcrossItsBufferBoundary) {
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    bytes += "line " + std::to_string(i) + "\r\n";
    expected.push_back("line " + std::to_string(i) + "\n");
  }
  EXPECT_EQ(read_all(bytes), expected);
}

TEST(LineReader, RewindStartsAfresh) {
  testing::MemoryInputFile file("one\r\ntwo\r\n");
  LineReader reader(file);
  ASSERT_TRUE(reader.read_line());
  // The buffer still holds "two" at this point; without emptying it, reading would go on from
  // there.
  ASSERT_TRUE(reader.rewind());
  EXPECT_EQ(pieces_of(reader), (std::vector<std::string>{"one\n", "two\n"}));
  ASSERT_TRUE(reader.rewind());
  EXPECT_EQ(pieces_of(reader).size(), 2u);
}

TEST(LineReader, NumbersTheFileLinesThatPiecesBelongTo) {
  testing::MemoryInputFile file("one\r\n" + k254 + "x\nlast");
  LineReader reader(file);
  std::vector<int> numbers;
  while (reader.read_line()) numbers.push_back(reader.line_number());
  // The second line has 255 characters and its LF, so it comes in two pieces that share the number
  // 2.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 2, 3}));
  ASSERT_TRUE(reader.rewind());
  ASSERT_TRUE(reader.read_line());
  EXPECT_EQ(reader.line_number(), 1);
}

TEST(LineReader, RewindReportsAFailedSeek) {
  testing::MemoryInputFile file("one\n");
  // Reading needs no seek, so the pieces still arrive and only rewind() fails.
  file.successful_seeks_left = 0;
  LineReader reader(file);
  EXPECT_EQ(pieces_of(reader).size(), 1u);
  EXPECT_FALSE(reader.rewind());
}

}  // namespace
}  // namespace tolvane::platform

namespace tolvane::platform {
namespace {

// A count past what an int holds stays at the last number, never wraps.
TEST(LineNumbers, StopAtTheLargestInt) {
  EXPECT_EQ(next_line_number(41), 42);
  EXPECT_EQ(next_line_number(INT_MAX), INT_MAX);
  EXPECT_EQ(line_number_after(10, 5), 15);
  EXPECT_EQ(line_number_after(INT_MAX - 1, 1), INT_MAX);
  // The count is compared with the room left before it is narrowed to an int, so a count too large
  // for an int is harmless.
  EXPECT_EQ(line_number_after(INT_MAX - 1, static_cast<std::size_t>(INT_MAX) * 4), INT_MAX);
}

}  // namespace
}  // namespace tolvane::platform
