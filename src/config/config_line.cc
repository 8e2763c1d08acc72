/*
 * Holds the text rules for reading configuration lines: how blanks are evened out, how a keyword
 * is recognised and where its value begins. A raw line goes through normalize_line first, because
 * the keyword functions compare from the first character and skip no blanks in front.
 */
#include "config/config_line.h"

#include <cstring>

namespace tolvane::config {
namespace {

bool is_line_whitespace(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\x1A';
}

bool is_value_trim(char c) {
  return c == '\n' || c == '\r' || c == '\t' || c == '\\' || c == ' ';
}

char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

char* normalize_line(const char* raw, char* out) {
  std::size_t length = 0;
  for (const char* c = raw; *c != '\0'; ++c) {
    if (!is_line_whitespace(*c)) {
      out[length++] = *c;
    } else if (length > 0 && out[length - 1] != ' ') {
      // A blank is written only behind another character, so leading ones vanish, a run gives one,
      // and at most one is left to drop at the end.
      out[length++] = ' ';
    }
  }
  if (length > 0 && out[length - 1] == ' ') --length;
  out[length] = '\0';
  return out;
}

void trim_block_line(char* line) {
  std::size_t length = std::strlen(line);
  while (length > 0 && std::strchr("\n \t\r", line[length - 1]) != nullptr) {
    line[--length] = '\0';
  }
}

bool equal_ignoring_case(const char* a, const char* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Stops at the end of the shorter text, so neither is read past its terminator.
    if (a[i] == '\0' || b[i] == '\0') return false;
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

std::optional<bool> yes_or_no(const char* value) {
  const std::size_t length = std::strlen(value);
  if (length == 3 && equal_ignoring_case(value, "yes", 3)) return true;
  if (length == 2 && equal_ignoring_case(value, "no", 2)) return false;
  return std::nullopt;
}

bool is_comment_line(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == kCommentCharacter;
}

bool on_unless_no(const char* value) {
  const std::optional<bool> answer = yes_or_no(value);
  // No value and unknown text both mean on; just "no" turns the switch off.
  return !answer.has_value() || *answer;
}

bool matches_keyword(const char* line, const char* keyword) {
  return equal_ignoring_case(line, keyword, std::strlen(keyword));
}

std::size_t text_start_behind(const char* keyword) { return std::strlen(keyword) + 1; }

const char* text_behind(const char* line, const char* keyword) {
  const std::size_t start = text_start_behind(keyword);
  // For "take Renum" the text starts at 5. For a bare "take" of length 4 that would lie behind the
  // terminator, hence the test.
  return std::strlen(line) > start ? line + start : "";
}

bool begins_word(const char* line, const char* keyword) {
  const std::size_t length = std::strlen(keyword);
  // line[length] may be read only after the match has shown that the line is that long.
  return matches_keyword(line, keyword) && (line[length] == ' ' || line[length] == '\0');
}

const char* keyword_value(const char* line, const char* keyword) {
  const char* value = line + std::strlen(keyword);
  while (*value == ' ') ++value;
  return value;
}

int extract_keyword_value(const char* line, const char* keyword,
                          char* destination, std::size_t limit) {
  if (!matches_keyword(line, keyword)) return kKeywordMismatch;
  const char* value = keyword_value(line, keyword);
  std::size_t length = std::strlen(value);
  // Cut to the limit before trimming: with limit 4, "abc def" becomes "abc " and then "abc".
  if (length > limit) length = limit;
  while (length > 0 && is_value_trim(value[length - 1])) --length;
  std::memcpy(destination, value, length);
  destination[length] = '\0';
  return length == 0 ? kValueEmpty : kValueStored;
}

}  // namespace tolvane::config
