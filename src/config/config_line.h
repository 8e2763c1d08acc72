#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvane::config {

// A raw line holds at most 254 characters; its normalised copy is never
// longer.
inline constexpr std::size_t kLineCapacity = 255;

// Writes raw with leading and trailing whitespace removed and every inner
// run of whitespace (space, LF, tab, Ctrl-Z; not CR) turned into one space.
// out must have room for the raw text and its terminator. Returns out.
char* normalize_line(const char* raw, char* out);

// Takes line feeds, blanks, tabs and carriage returns off the end of a
// block's normalised line.
void trim_block_line(char* line);

// True when the first count characters of a and b are equal, ASCII letters
// compared without regard to case. A shorter text compares unequal.
bool equal_ignoring_case(const char* a, const char* b, std::size_t count);

// A value that is "yes" or "no" as a whole, letter case ignored: true or
// false; nothing for any other text.
std::optional<bool> yes_or_no(const char* value);

// tolvane.cfg's comment lines: a ';' as the line's first character other
// than a blank or tab. Both passes, and every tool that writes the file,
// ask this.
inline constexpr char kCommentCharacter = ';';
bool is_comment_line(std::string_view line);
// A normalised line (no blanks in front) that both passes pass over: empty,
// or a comment line.
inline bool is_passed_over(const char* normalized) {
  return normalized[0] == '\0' || normalized[0] == kCommentCharacter;
}

// A switch such as "readonly" or "notag": on, unless its value is "no".
bool on_unless_no(const char* value);

// True when line begins with keyword, letter case ignored; nothing needs to
// follow the keyword.
bool matches_keyword(const char* line, const char* keyword);
// The same where a blank or the end must follow it: a word of its own, as
// the keywords tolvane added to the original's want ("INCLUDE", "area").
bool begins_word(const char* line, const char* keyword);

// "INCLUDE <file>": a hand-kept file Maximus's compiler reads in place.
inline constexpr char kIncludeKeyword[] = "INCLUDE";
// The global keyword that has a run copy a msgarea.ctl it did not write
// before it replaces it.
inline constexpr char kKeepHandMadeKeyword[] = "KEEPHANDMADE";

// The value of a keyword line: behind the keyword and the spaces after it.
const char* keyword_value(const char* line, const char* keyword);

// Where a text that keeps its blanks begins (a take line, flag words): one
// character behind the keyword, whatever that character is.
std::size_t text_start_behind(const char* keyword);
// That text of line; empty where the line ends sooner.
const char* text_behind(const char* line, const char* keyword);

enum ExtractResult : int {
  kValueStored = 0,
  kKeywordMismatch = 1,
  kValueEmpty = 2,
};

// If line matches keyword, stores at most limit characters of its value in
// destination (room for limit + 1) without trailing LF, CR, tab, backslash
// or space.
int extract_keyword_value(const char* line, const char* keyword,
                          char* destination, std::size_t limit);

}  // namespace tolvane::config
