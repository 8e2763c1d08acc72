/*
 * Reads group definitions one at a time: each call of read_group_block moves the reader on to the
 * next "group" line or "fegroup" block and fills one GroupSettings from it. A one-line definition
 * is split at its commas, while a block goes line by line through apply_block_line, which stores
 * each value and notes its line number. Every step returns kGroupRead or the code of what went
 * wrong, and the first failure ends the call with the reader on the offending line.
 * group_error_message turns such a code into text.
 */
#include "config/group_reader.h"

#include <cstring>

#include "config/area_block.h"
#include "config/block_keywords.h"
#include "config/config_line.h"
#include "config/message_flags.h"

namespace tolvane::config {
namespace {

// Stores length characters of text and clears the rest of the field, so a
// shorter later value leaves nothing of an earlier one behind.
template <std::size_t N>
void store_text(char (&field)[N], const char* text, std::size_t length) {
  // Callers pass a length below N, so at least one zero follows the text and ends the string; a
  // length of N would leave it unterminated.
  std::memcpy(field, text, length);
  std::memset(field + length, 0, N - length);
}

// Sets the group behind keyword: A to Z in either case for groups 0 to 25,
// 1 to 6 for groups 26 to 31.
int read_group_letter(const char* line, const char* keyword,
                      GroupSettings& settings, const char*& letter) {
  // Reset first, so that a definition without a valid letter doesn't keep the index of an earlier
  // one.
  settings.group_index = kNoGroupLetter;
  letter = keyword_value(line, keyword);
  const int index = group_index_of_tag(*letter);
  if (index < 0) return kMissingGroupLetter;
  settings.group_index = static_cast<std::uint8_t>(index);
  return kGroupRead;
}

const char* skip_spaces(const char* text) {
  while (*text == ' ') ++text;
  return text;
}

// "group <letter> ..., <acs>, <description>"
int read_one_line_definition(const char* line, GroupSettings& settings) {
  const char* letter = nullptr;
  const int letter_result = read_group_letter(line, "group", settings, letter);
  if (letter_result != kGroupRead) return letter_result;

  // Whatever stands between the letter and the first comma is ignored: "group A main, 10, text" is
  // group A.
  const char* first_comma = std::strchr(letter + 1, ',');
  if (first_comma == nullptr) return kUsageError;
  const char* acs = skip_spaces(first_comma + 1);
  // An empty access rule is refused here, which also makes acs + 1 a valid start for the next
  // search.
  if (*acs == '\0' || *acs == ',') return kUsageError;
  const char* second_comma = std::strchr(acs + 1, ',');
  if (second_comma == nullptr) return kUsageError;

  // Blanks in front of the second comma count as part of the rule: "group A, 10 , text" gives "10
  // " with a length of 3.
  const auto acs_length = static_cast<std::size_t>(second_comma - acs);
  if (acs_length >= sizeof settings.acs) return kGroupAcsTooLong;
  store_text(settings.acs, acs, acs_length);

  const char* desc = skip_spaces(second_comma + 1);
  const std::size_t desc_length = std::strlen(desc);
  // A description that is too long is cut to fit here, whereas a desc line in a block fails with
  // kDescTooLong.
  store_text(settings.desc, desc,
             desc_length < sizeof settings.desc ? desc_length
                                                : sizeof settings.desc - 1);
  return kGroupRead;
}

// A text value is stored whole or, when too long, not at all.
template <std::size_t N>
int store_block_text(const char* value, char (&field)[N], int too_long) {
  const std::size_t length = std::strlen(value);
  // Equal to N is already too long, as the terminating zero needs a place. On failure the field
  // keeps its earlier value.
  if (length >= N) return too_long;
  store_text(field, value, length);
  return kGroupRead;
}

// Takes exactly one digit: "7" stores 7, "12" gives kNumlenTooLong, and an empty value gives
// kNumlenNotANumber because its terminator is below '0'.
int read_numlen(const char* value, GroupSettings& settings) {
  if (value[0] != '\0' && value[1] != '\0') return kNumlenTooLong;
  if (value[0] < '0' || value[0] > '9') return kNumlenNotANumber;
  settings.numlen = static_cast<std::uint8_t>(value[0] - '0');
  return kGroupRead;
}

int read_areadesc(const char* value, GroupSettings& settings) {
  const int stored =
      store_block_text(value, settings.areadesc, kAreaDescTooLong);
  if (stored != kGroupRead) return stored;
  // The text must start with a digit from 1 to 4 that stands alone or has a blank behind it: "2"
  // and "2 text" pass, "22" and "5 text" give kUsageError.
  const bool mode_ok = value[0] >= '1' && value[0] <= '4';
  const bool separator_ok = value[1] == ' ' || value[1] == '\0';
  return mode_ok && separator_ok ? kGroupRead : kUsageError;
}


// Appends one row. take_count is both the number of rows filled and the next index, and it grows
// only once the text is stored, so rows and source_lines.take stay in step. A line beyond
// kTakeRows fails whatever its length.
int store_take_line(const char* line, GroupSettings& settings,
                    std::size_t& take_count, int line_number,
                    GroupSourceLines& source_lines) {
  if (take_count == kTakeRows) return kTooManyTakeLines;
  const char* text = text_behind(line, "take");
  char (&row)[sizeof settings.take[0]] = settings.take[take_count];
  const std::size_t length = std::strlen(text);
  if (length >= sizeof row) return kTakeTooLong;
  store_text(row, text, length);
  source_lines.take[take_count] = line_number;
  ++take_count;
  return kGroupRead;
}

// The keyword in capitals, as the global setting of its name is spelled.
bool spelled_as_global(const char* line, const char* word) {
  // Works for a word in lower case letters only. "ORIGIN x" matches "origin", "Origin x" fails at
  // its second letter, and a shorter line fails at its terminator.
  for (std::size_t i = 0; word[i] != '\0'; ++i) {
    if (line[i] != static_cast<char>(word[i] - 'a' + 'A')) return false;
  }
  return true;
}

// Applies one block line; lines of no block keyword are passed over.
int apply_block_line(const char* line, GroupSettings& settings,
                     std::size_t& take_count, int line_number,
                     GroupSourceLines& source_lines) {
  const BlockKeyword keyword = block_keyword_of(line);
  const char* word = block_keyword_word(keyword);
  // The value stands behind the keyword and its spaces.
  const char* value = keyword_value(line, word);
  // A text keyword also remembers the line it stands on.
  auto text = [&](auto& field, int too_long, int& source_line) {
    // Noted before the value is stored, so a value that is too long has its line recorded as well.
    source_line = line_number;
    return store_block_text(value, field, too_long);
  };
  auto flags = [&](MessageFlags& field) {
    return parse_message_flags(line, field, text_start_behind(word));
  };
  switch (keyword) {
    case BlockKeyword::kAcs: return text(settings.acs, kAcsTooLong, source_lines.acs);
    case BlockKeyword::kDesc: return text(settings.desc, kDescTooLong, source_lines.desc);
    case BlockKeyword::kName: return text(settings.name, kNameTooLong, source_lines.name);
    case BlockKeyword::kOrigin:
      // The value still goes to the group; the extra line number only marks a spelling that looks
      // like the global keyword.
      if (spelled_as_global(line, word)) source_lines.origin_as_global = line_number;
      return text(settings.origin, kOriginTooLong, source_lines.origin);
    case BlockKeyword::kNumlen: return read_numlen(value, settings);
    case BlockKeyword::kAreaacs:
      return text(settings.areaacs, kAreaAcsTooLong, source_lines.areaacs);
    case BlockKeyword::kAreadesc:
      source_lines.areadesc = line_number;
      return read_areadesc(value, settings);
    case BlockKeyword::kHighbit: return read_yes_or_no(value, settings.highbit, kBadHighbit);
    case BlockKeyword::kStrip: return text(settings.strip, kStripTooLong, source_lines.strip);
    // The keyword alone switches this on; a value behind it is not looked at.
    case BlockKeyword::kReadonly: settings.readonly = 1; return kGroupRead;
    case BlockKeyword::kLocal: return flags(settings.local_flags);
    case BlockKeyword::kNetmail: return flags(settings.net_flags);
    case BlockKeyword::kEchomail: return flags(settings.echo_flags);
    case BlockKeyword::kTake:
      return store_take_line(line, settings, take_count, line_number, source_lines);
    case BlockKeyword::kFeorigin:
      source_lines.feorigin = line_number;
      if (spelled_as_global(line, word)) source_lines.feorigin_as_global = line_number;
      return read_yes_or_no(value, settings.feorigin, kBadFeorigin);
    case BlockKeyword::kDivision:
      source_lines.division = line_number;
      return read_yes_or_no(value, settings.division, kBadDivision);
    case BlockKeyword::kNotag:
      source_lines.notag = line_number;
      // No value is an error for notag and noorigin, unlike highbit, feorigin and division, which
      // return their own code for an answer that is neither yes nor no.
      settings.notag = on_unless_no(value) ? 1 : 0;
      return kGroupRead;
    case BlockKeyword::kNoorigin:
      source_lines.noorigin = line_number;
      settings.noorigin = on_unless_no(value) ? 1 : 0;
      return kGroupRead;
    case BlockKeyword::kNone: break;
  }
  return kGroupRead;
}

// The lines of an "fegroup" block up to "end fegroup" or end of file.
int read_block_body(platform::LineReader& reader, GroupSettings& settings,
                    GroupSourceLines& source_lines) {
  // Counts the rows of this block alone, so its first take line overwrites row 0.
  std::size_t take_count = 0;
  char line[kLineCapacity];
  while (reader.read_line()) {
    normalize_line(reader.line(), line);
    trim_block_line(line);
    // Only the first kBlockEndLength characters are compared, so "end fegroup A" closes the block
    // too. A block still open at the end of the text is accepted as complete.
    if (equal_ignoring_case(line, kBlockEnd, kBlockEndLength)) return kGroupRead;
    const int result = apply_block_line(line, settings, take_count,
                                        reader.line_number(), source_lines);
    // Values from earlier lines of the block remain in settings, so after a failure they are only
    // partly filled.
    if (result != kGroupRead) return result;
  }
  return kGroupRead;
}

}  // namespace

// Call it repeatedly until kEndOfConfig. The settings aren't cleared here: apart from the group
// index, a value the definition doesn't give stays as the caller passed it in, so defaults belong
// there beforehand. Lines before the definition are passed over without a message.
int read_group_block(platform::LineReader& reader, GroupSettings& settings,
                     GroupSourceLines* source_lines, std::string* include) {
  GroupSourceLines unused;
  GroupSourceLines& lines = source_lines != nullptr ? *source_lines : unused;
  // Cleared on each call, so a record used again holds no line numbers of the previous definition.
  lines = GroupSourceLines{};
  char line[kLineCapacity];
  while (reader.read_line()) {
    normalize_line(reader.line(), line);
    // Callers that pass include get control back at each INCLUDE line and may call again to read
    // on; for others the line is passed over. Lines within a block never reach this check, since
    // read_block_body consumes them.
    if (include != nullptr && begins_word(line, kIncludeKeyword)) {
      trim_block_line(line);
      *include = keyword_value(line, kIncludeKeyword);
      return kIncludeLine;
    }
    if (matches_keyword(line, "group")) {
      // One line holds the letter, the access rule and the description, so all three point to it.
      lines.definition = lines.acs = lines.desc = reader.line_number();
      return read_one_line_definition(line, settings);
    }
    if (matches_keyword(line, "fegroup")) {
      lines.definition = reader.line_number();
      const char* letter = nullptr;
      const int result = read_group_letter(line, "fegroup", settings, letter);
      if (result != kGroupRead) return result;
      return read_block_body(reader, settings, lines);
    }
  }
  return kEndOfConfig;
}

// Writes 'y' or 'n' only for a clear answer. Otherwise field stays untouched and the caller's own
// error code comes back.
int read_yes_or_no(const char* value, char& field, int otherwise) {
  const std::optional<bool> answer = yes_or_no(value);
  if (!answer) return otherwise;
  field = *answer ? 'y' : 'n';
  return kGroupRead;
}

const char* group_error_message(int result) {
  // Indexed by the distance from kMissingGroupLetter, so the order must follow the result codes up
  // to kBadDivision; a code added between them needs its message at the same place.
  static const char* const kMessages[] = {
      " - cannot retrieve group-tag\n",
      " - group acs to long\n",
      " - acs to long\n",
      " - desc to long\n",
      " - name to long\n",
      " - strip to long\n",
      " - origin to long\n",
      " - just say 'highbit yes' or 'highbit no'\n",
      " - areaacs to long\n",
      " - only use numbers between 1-9\n",
      " - that is not a number! usage: numlen <number>\n",
      " - areadesc to long\n",
      " - usage error\n",
      " - unknown flag\n",
      " - illegal combination of flags\n",
      " - too much take lines\n",
      " - take to long\n",
      " - just say 'feorigin yes' or 'feorigin no'\n",
      " - just say 'division yes' or 'division no'\n",
  };
  if (result >= kAreaUnknownKeyword) return area_block_error_message(result);
  // Codes outside the table, such as a value below kMissingGroupLetter, give an empty text instead
  // of an index out of range.
  if (result < kMissingGroupLetter || result > kBadDivision) return "";
  return kMessages[result - kMissingGroupLetter];
}

}  // namespace tolvane::config
