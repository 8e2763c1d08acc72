#pragma once

#include <cstddef>
#include <string>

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
  kBadFeorigin = 19,
  kBadDivision = 20,
  // An "INCLUDE <file>" line between definitions: not an error, the file
  // to name in place.
  kIncludeLine = 99,
};

// Where the settings of the last definition came from, by line number
// (0: not given); for tools that point a sysop at a line.
struct GroupSourceLines {
  int definition = 0;  // the "group" line or the "fegroup" header
  int acs = 0;
  int desc = 0;
  int name = 0;
  int origin = 0;
  int strip = 0;
  int areaacs = 0;
  int areadesc = 0;
  int feorigin = 0;
  int division = 0;
  int notag = 0;
  int noorigin = 0;
  int take[kTakeRows] = {};
  // An "origin" or "feorigin" written as the global keyword is, inside a
  // block, the block's own: its line, for a tool to say so.
  int origin_as_global = 0;
  int feorigin_as_global = 0;
};

// Second pass: reads the next group definition, a one-line "group" or an
// "fegroup" block, from the reader's position into settings. On an error
// the offending line is the reader's line(). include, when given, stops
// the reading at an INCLUDE line between definitions: kIncludeLine, with
// the file named there.
int read_group_block(platform::LineReader& reader, GroupSettings& settings,
                     GroupSourceLines* source_lines = nullptr,
                     std::string* include = nullptr);

// "highbit", "feorigin", "division" and an area block's "highbit": 'y' or
// 'n' into field for a value of yes or no, else otherwise.
int read_yes_or_no(const char* value, char& field, int otherwise);

// The message that reports a definition error, kMissingGroupLetter to
// kBadDivision.
const char* group_error_message(int result);

}  // namespace tolvane::config
