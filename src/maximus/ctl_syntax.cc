/*
 * Holds the rules for words, comments and numbers that reading the file rests on. The line
 * functions return views or positions in the caller's text, so that text must outlive them, while
 * upper_case and split_blanks return copies. Keywords are compared as whole words, letter case
 * aside.
 */
#include "maximus/ctl_syntax.h"

#include <limits>

#include <algorithm>


namespace tolvane::maximus {

std::size_t area_comment_start(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (is_comment_character(line[i])) return i;
  }
  return std::string_view::npos;
}

std::string_view area_line_without_comment(std::string_view line) {
  return line.substr(0, area_comment_start(line));
}

bool ends_area(std::string_view keyword) { return is_word(keyword, "End"); }

OuterKeyword outer_keyword(std::string_view keyword) {
  if (is_word(keyword, "MsgDivisionBegin")) return OuterKeyword::kDivisionBegin;
  if (is_word(keyword, "MsgDivisionEnd")) return OuterKeyword::kDivisionEnd;
  if (is_word(keyword, kIncludeStatement)) return OuterKeyword::kInclude;
  if (is_word(keyword, "MsgArea")) return OuterKeyword::kArea;
  return OuterKeyword::kOther;
}

bool outer_line_is_passed_over(std::string_view line) {
  // A blank line gives false here, so the caller has to deal with it itself.
  const std::string_view text = trim_left(line);
  // The punctuation of ASCII, as the C locale the compiler runs in has it.
  static constexpr std::string_view kPunctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
  return !text.empty() && kPunctuation.find(text[0]) != std::string_view::npos;
}

std::string upper_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ascii_upper(c);
  return result;
}

std::string_view trim_blanks(std::string_view text) {
  text = trim_left(text);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// C's atol kept to 16 bits: the leading digits behind an optional sign;
// past the range of a long it stays at the bound, as the C library's does.
std::uint16_t atol_as_word(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  constexpr std::uint64_t kMost = static_cast<std::uint64_t>(std::numeric_limits<long>::max());
  std::uint64_t value = 0;
  bool saturated = false;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const unsigned digit = static_cast<unsigned>(text[at] - '0');
    // Dividing the bound tests whether value * 10 + digit would pass it without computing a
    // product that could overflow.
    if (value > (kMost - digit) / 10) {
      saturated = true;
    } else if (!saturated) {
      value = value * 10 + digit;
    }
  }
  // The negative bound is one further from zero than the positive one.
  if (saturated) value = negative ? kMost + 1 : kMost;
  // The low 16 bits remain: "65537" gives 1, "-1" gives 65535, and text without leading digits
  // gives 0.
  return static_cast<std::uint16_t>(negative ? 0u - value : value);
}

bool is_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> split_blanks(std::string_view text, std::size_t most_fields) {
  std::vector<std::string> parts;
  std::string_view rest = trim_left(text);
  // The loop stops one field short of the limit, so the last field keeps the remaining words and
  // the blanks between them. With a limit of 1 the whole text behind its leading blanks is one
  // field.
  while (!rest.empty() && parts.size() + 1 < most_fields) {
    std::string_view word;
    split_first_word(rest, word, rest);
    parts.emplace_back(word);
  }
  if (!rest.empty()) parts.emplace_back(rest);
  return parts;
}

}  // namespace tolvane::maximus
