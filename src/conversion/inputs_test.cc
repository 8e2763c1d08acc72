#include "conversion/inputs.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "support/memory_file.h"

namespace tolvane::conversion {
namespace {

// A step that ends in an exception ends with the code given, after a
// message that says what it was: never with a result it did not reach.
TEST(WithinMemory, AnyFaultOfAStepEndsItWithItsCode) {
  testing::StringSink out, err;
  platform::Console console{out, err};
  EXPECT_EQ(within_memory([] { return 0; }, 12, console), 0);
  EXPECT_EQ(within_memory([]() -> int { throw std::bad_alloc(); }, 12, console), 12);
  EXPECT_EQ(err.text, kOutOfMemory);
  err.text.clear();
  EXPECT_EQ(within_memory([]() -> int { throw std::out_of_range("index 7"); }, 11, console), 11);
  EXPECT_EQ(err.text, "Error - internal fault: index 7\n");
  EXPECT_EQ(out.text, "");
}

}  // namespace
}  // namespace tolvane::conversion
