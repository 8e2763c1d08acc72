/*
 * Checks TextBuffer's contents after appending, overfilling, clearing and cutting back.
 */
#include "writer/text_buffer.h"

#include <gtest/gtest.h>

namespace tolvane::writer {
namespace {

TEST(TextBuffer, AppendsTextAndUnsignedDecimals) {
  TextBuffer<64> buffer;
  buffer.append("ACS ");
  buffer.append_decimal(0);
  buffer.append(" ");
  buffer.append_decimal(65535);
  buffer.append(" ");
  // Ten digits, which fill append_decimal's scratch array where unsigned has 32 bits.
  buffer.append_decimal(4294967295u);
  EXPECT_EQ(buffer.text(), "ACS 0 65535 4294967295");
  buffer.clear();
  EXPECT_EQ(buffer.text(), "");
}

TEST(TextBuffer, NeverWritesPastItsCapacity) {
  TextBuffer<8> buffer;
  buffer.append("12345");
  // Three bytes are left, so "678" is taken and the 9 dropped; the number after it finds no room
  // at all.
  buffer.append("6789");
  buffer.append_decimal(42);
  EXPECT_EQ(buffer.text(), "12345678");
}

TEST(TextBuffer, LimitsWhatWasComposedSinceAPoint) {
  TextBuffer<32> buffer;
  buffer.append("\n");
  buffer.append("Desc    long text");
  // Ten characters are counted from offset 1, so the newline is kept on top of them: 11 in all.
  // The later limit of 20 lies beyond the end and changes nothing.
  buffer.limit_since(1, 10);
  EXPECT_EQ(buffer.text(), "\nDesc    lo");
  buffer.limit_since(1, 20);
  EXPECT_EQ(buffer.text(), "\nDesc    lo");
}

}  // namespace
}  // namespace tolvane::writer
