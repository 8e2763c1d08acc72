#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_number.h"

// How Maximus's compiler reads the lines of a message-area control file:
// the one place that knows its comment characters and line buffers.
namespace tolvane::maximus {

// Inside an area definition the compiler reads at most this many
// characters of a line at a time; the rest is read as a line of its own.
inline constexpr std::size_t kAreaLineLimit = 119;
// Outside area definitions its buffer holds this many.
inline constexpr std::size_t kOuterLineLimit = 254;

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Visits the lines of text as the compiler reads them, as
// visit(line, number, cr_lf): each without its LF and the CR in front of
// it (a CR that ends the text too; with keep_cr, as Maximus for UNIX reads
// them, the CR stays part of the line), numbered from first; cr_lf where a
// CR LF ends it. A visit that returns false ends the walk.
template <typename Visit>
void for_each_line(std::string_view text, int first, Visit visit, bool keep_cr = false) {
  int number = first;
  for (std::size_t start = 0; start < text.size(); number = platform::next_line_number(number)) {
    std::size_t end = text.find('\n', start);
    const bool line_feed = end != std::string_view::npos;
    if (!line_feed) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr && !keep_cr) line.remove_suffix(1);
    if (!visit(line, number, cr && line_feed)) return;
  }
}

// ';' and '%' start a comment inside an area definition.
inline bool is_comment_character(char c) { return c == ';' || c == '%'; }

// Where an area line's comment begins, or npos: its first ';' or '%'.
std::size_t area_comment_start(std::string_view line);

// An area line as the compiler reads it: cut at its first comment
// character.
std::string_view area_line_without_comment(std::string_view line);

// The first word of a line inside an area, as the compiler takes it:
// blanks in front passed over and the comment cut first ("End;x" is End).
// Read up to where the word or the comment ends: the rest of a long line
// is not scanned (every line of every entry is asked).
inline std::string_view area_line_keyword(std::string_view line) {
  std::size_t begin = 0;
  while (begin < line.size() && is_blank(line[begin])) ++begin;
  std::size_t end = begin;
  while (end < line.size() && !is_blank(line[end]) && !is_comment_character(line[end])) ++end;
  return line.substr(begin, end - begin);
}
// Whether an area line's keyword ends the area ("End", letter case aside).
bool ends_area(std::string_view keyword);

// What a line outside areas is, by its first word (letter case aside).
enum class OuterKeyword { kOther, kDivisionBegin, kDivisionEnd, kInclude, kArea };
// The statement that reads another file in its place, as it is written.
inline constexpr std::string_view kIncludeStatement = "Include";
OuterKeyword outer_keyword(std::string_view keyword);

// Outside areas ';' and '%' start no comment inside a line: a line is
// passed over when its first character other than a blank or tab is a
// punctuation character ("   ; x"). "1 ; x" is a statement "1".
bool outer_line_is_passed_over(std::string_view line);

inline char ascii_upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when word is keyword, letter case ignored, as Maximus compares them.
inline bool is_word(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  if (word == keyword) return true;  // the most common case, at memcmp's speed
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (ascii_upper(word[i]) != ascii_upper(keyword[i])) return false;
  }
  return true;
}

// FNV-1a of text with letter case ignored as is_word ignores it, going on
// from hash: for tables of names Maximus compares so. Its low bits are the
// same on every width.
inline std::uint64_t case_blind_hash(std::string_view text,
                                     std::uint64_t hash = 14695981039346656037ull) {
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(ascii_upper(c))) * 1099511628211ull;
  return hash;
}

// text with its letters in capitals: the key of a name Maximus compares
// without case.
std::string upper_case(std::string_view text);

// text without the blanks (spaces, tabs) at either end.
std::string_view trim_blanks(std::string_view text);
inline std::string_view trim_left(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  return text.substr(start);
}

// C's atol kept to 16 bits, as Maximus reads a level ("(word)atol"): the
// leading digits behind an optional sign ("-1" is 65535, "65536" 0); past
// the range of a long it stays at the bound, as the C library's does.
std::uint16_t atol_as_word(std::string_view text);

// True for digits, at least one.
bool is_digits(std::string_view text);

// The first word of text (blanks and tabs end it) and the rest behind its
// blanks.
inline void split_first_word(std::string_view text, std::string_view& word,
                             std::string_view& rest) {
  std::size_t end = 0;
  while (end < text.size() && !is_blank(text[end])) ++end;
  word = text.substr(0, end);
  rest = trim_left(text.substr(end));
}

// The words of text between blanks (spaces, tabs); the last of at most
// most_fields holds the rest of the text.
std::vector<std::string> split_blanks(std::string_view text,
                                      std::size_t most_fields = std::string::npos);

}  // namespace tolvane::maximus
