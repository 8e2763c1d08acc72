#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "maximus/area_statements.h"
#include "maximus/ctl_reader.h"
#include "maximus/opened_paths.h"

namespace tolvane::maximus {

// One value the compiler stores.
struct StoredValue {
  bool given = false;
  std::string value;         // what the compiler keeps, as it is compared
  Statement given_by = Statement::kUnknown;  // the statement that gives it
  std::string_view keyword;  // its name as the file writes it
  std::string shown;         // the value in the file's own words
  int line = 0;              // of the statement that gives it
  int statement = -1;        // its index among the area's statements
  const char* text = nullptr;  // where that statement stands in the file's text
};

// What the compiler stores for one area: each slot the later statement
// that gives it, Style lines added up, the Override lines in order.
// Unknown statements and App lines store nothing.
struct CompiledArea {
  std::array<StoredValue, kSlotCount> slots;
  std::vector<StoredValue> overrides;
  Style style;  // its Style lines added up (kStyle holds them as text)

  const StoredValue& operator[](Slot slot) const { return slots[static_cast<std::size_t>(slot)]; }
};

// The area may come from an outline: its statements are read for it.
CompiledArea compile_area(const CtlArea& area, Host host);

// What a slot holds when no statement gives it: an empty text, Renum 0,
// Style of a Squish base and Pub.
const std::string& default_value(Slot slot);

// The value of a Path as stored: blanks at its end cut (tabs kept), and
// the host's separator added where it does not end in one.
std::string stored_path(std::string_view path, Host host);

// What an Origin line stores: its addresses as numbers (a ".0" point and
// an "@domain" are no part of them), its text as written.
std::string origin_value(std::string_view value);

// A stored Path as Maximus on host opens it: for UNIX with its drive
// letter dropped and '\\' read as '/' (unix_path_of); on OS/2 and Windows
// '/' and '\\' alike and letter case ignored; on both "." parts, doubled
// separators and one at the end as the file system reads them (as
// nothing), and a CR at the end (a CR LF line end a UNIX build kept) no
// part of it.
std::string opened_path(std::string_view path, Host host);

// The message base an area's record opens, as a key: areas of one key share
// a base. Its kind (a Squish base is a file, *.MSG a directory) and its
// Path as Maximus opens it.
std::string base_key(const CompiledArea& area, Host host);
// The base in a sysop's words: "'/m/chat/' (Squish)".
std::string base_shown(const CompiledArea& area);

// The access rule of an Override line: its third word ("MESSAGE Msg_Enter
// Sysop" holds "Sysop").
std::string_view override_rule(std::string_view value);

}  // namespace tolvane::maximus
