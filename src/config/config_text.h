#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "config/area_block.h"
#include "config/group_settings.h"
#include "config/message_flags.h"

// Lines of tolvane.cfg written so that tolvane reads them back as meant:
// each is put through the reader's own normalisation.
namespace tolvane::config {

// The value tolvane's first pass takes from line for keyword; nullopt
// when the line is too long to be read whole or holds no value.
std::optional<std::string> value_read_back(const std::string& line, const char* keyword,
                                           std::size_t limit);

// True when a block keyword's value can be text: tolvane reads it back
// whole (no blanks at its ends, no run of blanks, no tab) and it fits.
bool holdable(std::string_view text, std::size_t limit);

// A take line as a file has it: tolvane.cfg gives a line with one blank in
// front too (the character behind "take" is not kept).
bool holdable_take(std::string_view line);

// An access rule that only a one-line definition can give: a blank at its
// end, as in "group A, 10 , text".
bool one_line_access_rule(const std::string& rule);

// True when tolvane, reading "<keyword> <directory>", takes that directory:
// a run of blanks, a blank at an end or a tab would name another one.
bool directory_reads_back(const char* keyword, const std::string& directory);

// The line "<keyword> <directory>" for FEPATH or MAXPATH, or, where
// tolvane would read another directory from it, that line commented with
// the reason.
std::string directory_lines(const char* keyword, const std::string& directory);

// A text as it may stand in a comment line: a line feed or carriage return
// in it (a file name may hold one) shown as '?', so that no line follows.
std::string comment_text(std::string_view text);

// A text as "; " comment lines that tolvane reads whole, each ending in a
// line feed: tolvane reads at most 254 characters as a line and the rest
// as a line of its own, so a longer text goes on in further comment lines.
std::string comment_lines(std::string_view text);

// A line of tolvane.cfg made a comment line, a comment line left as it is.
std::string commented_out(std::string_view line);

// A tolvane.cfg text without the comment and blank lines both of tolvane's
// passes pass over; nothing where a line is too long to be read whole.
std::optional<std::string> without_comment_lines(std::string_view text);

// What follows PATHMAP for from and to: from in double quotes where it
// holds a blank.
std::string pathmap_value(const std::string& from, const std::string& to);

// A definition that sets nothing but the division's access rule and
// description, and needs the one-line form for a rule with a blank at its
// end, which a block line loses.
bool wants_one_line(const GroupSettings& settings);

// The definition that gives settings: an fegroup block, or the one-line
// group form where only that holds its access rule.
std::string definition_lines(const GroupSettings& settings);

// The "area <tag>" ... "end area" block that gives an area its settings.
std::string area_block_lines(const AreaSettings& block);

}  // namespace tolvane::config
