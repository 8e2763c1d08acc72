#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/ctl_reader.h"

namespace tolvane::check {

// The name Maximus's compiler knows an area statement by, letter case
// aside: "Desc" for Description, "App" for Application; nullptr for a
// statement it does not know.
const char* area_statement_name(std::string_view keyword);

// A word Maximus takes after Style, with its synonym's name: "Pvt" for
// Private, "*.MSG" for SDM, "Local" for Loc; nullptr for one it does not
// know.
const char* style_word_name(std::string_view word);

// One thing the compiler stores for an area.
struct CompiledSetting {
  std::string key;     // what is set: "Desc", "Renum Max", "Override EDIT", "Style"
  std::string value;   // what the compiler keeps, as it is compared
  std::string keyword; // the statement's name as the file writes it
  std::string shown;   // the value in the file's own words
  int line = 0;        // of the statement that gives it
  int statement = -1;  // its index among the area's statements
};

// What the compiler makes of an area's statements, in the order of the
// statements that first give each setting. A text given twice counts the
// later time; Style lines add up to a base and a set of flags (word order,
// letter case and synonyms aside; Loc and Local set nothing); Renum Max and
// Renum Days are two settings, each a number; a Path has no blanks at its
// end nor a trailing separator, which the compiler adds itself; other texts
// keep their blanks at the end. Statements the compiler does not know stand
// as written, each a setting of its own.
std::vector<CompiledSetting> compile_area(const CtlArea& area);

// A Path as the compiler keeps it: no blanks at its end and no trailing
// separator, which it adds itself.
std::string_view kept_path(std::string_view path);

// What one Style line's words set, as compile_area compares it.
std::string style_value(std::string_view words);

}  // namespace tolvane::check
