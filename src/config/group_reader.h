#pragma once

#include <cstddef>

#include "config/group_settings.h"
#include "platform/line_reader.h"

namespace tolvane::config {

// What read_group_block found. From kNoGroupLetter on, the number of a
// definition error; the run's exit code is 20 plus that number.
enum GroupParseResult : int {
  kGroupRead = 0,
  kEndOfConfig = 1,
  kMissingGroupLetter = 2,
  kGroupAcsTooLong = 3,
  kAcsTooLong = 4,
  kDescTooLong = 5,
  kNameTooLong = 6,
  kStripTooLong = 7,
  kOriginTooLong = 8,
  kBadHighbit = 9,
  kAreaAcsTooLong = 10,
  kNumlenTooLong = 11,
  kNumlenNotANumber = 12,
  kAreaDescTooLong = 13,
  kUsageError = 14,
  kUnknownFlag = 15,
  kIllegalFlagCombination = 16,
  kTooManyTakeLines = 17,
  kTakeTooLong = 18,
};

// Second pass: reads the next group definition, a one-line "group" or an
// "fegroup" block, from the reader's position into settings. On an error
// the offending line is the reader's line().
int read_group_block(platform::LineReader& reader, GroupSettings& settings);

// The message that reports a definition error, kMissingGroupLetter to
// kTakeTooLong.
const char* group_error_message(int result);

}  // namespace tolvane::config
