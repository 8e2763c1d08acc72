#pragma once

#include <cstddef>

namespace tolvane::core {

// A place in a msgarea.ctl read by maximus::read_ctl: a division's line,
// an area's MsgArea line, or one of its statements.
struct CtlPlace {
  std::size_t division = 0;  // index in maximus::CtlFile::divisions
  std::size_t area = 0;      // index in the division's areas
  int statement = -1;        // index in the area's statements; -1: none
  const char* statement_text = nullptr;  // or where the statement stands in the file
  bool on_division = false;  // the MsgDivisionBegin line itself
  bool on_area_name = false; // the MsgArea line itself
};

// What a finding at a place points at, where it is not the line that
// writes the place: the setting a sysop mends.
enum class TraceHint {
  kWritingLine,     // the line that writes the place
  kDivisionAccess,  // a division line: the definition's acs
  kAreaStrip,       // an area's name: the strip that makes it
  kLeftOutTag,      // an area without a Tag: the notag that leaves it out
  kOriginText,      // an Origin line's text: where no line gives one, the definition
};

}  // namespace tolvane::core
