/*
 * Reads an access rule into qualifiers once, then answers from them whether a user gets in. The
 * text is cut at ',', '&' and '|', and each piece becomes a test of name or alias, or a comparison
 * of levels plus keys. Class names turn into numbers while reading, so a change of the classes
 * needs the rule read again.
 */
#include "maximus/access_rule.h"

#include <cstring>
#include <limits>

#include "maximus/ctl_syntax.h"

namespace tolvane::maximus {
namespace {

// The comparison a qualifier begins with, and its length; none is "at least".
Comparison comparison_at(std::string_view text, std::size_t& length) {
  // Two-character signs stand before the one-character signs they begin with: for ">=30", a first
  // match on ">" would leave "=30" as the level.
  static const struct {
    const char* written;
    Comparison comparison;
  } kComparisons[] = {
      {">=", Comparison::kAtLeast}, {"<=", Comparison::kAtMost}, {"<>", Comparison::kNotEqual},
      {"!=", Comparison::kNotEqual}, {"==", Comparison::kEqual}, {">", Comparison::kGreater},
      {"<", Comparison::kLess},      {"!", Comparison::kNotEqual}, {"=", Comparison::kEqual},
  };
  for (const auto& known : kComparisons) {
    const std::size_t size = std::strlen(known.written);
    if (text.substr(0, size) == known.written) {
      length = size;
      return known.comparison;
    }
  }
  length = 0;
  return Comparison::kAtLeast;
}

bool ends_class_name(char c) { return std::strchr(" \t/,-=+<>()&|", c) != nullptr; }

// A class name's level: its class's, name or alias, letter case aside,
// lowest level first; a name no class has is 65535.
std::uint16_t class_level(std::string_view name, const AccessClasses& classes) {
  for (const AccessClass& access_class : classes) {
    if (is_word(name, access_class.name) || is_word(name, access_class.alias)) {
      return access_class.level;
    }
  }
  return std::numeric_limits<std::uint16_t>::max();
}

void read_keys(std::string_view text, Qualifier& qualifier) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return;
  for (std::size_t at = slash + 1; at < text.size(); ++at) {
    const bool lacked = text[at] == '!';
    const std::uint32_t bit = key_bit(lacked ? (at + 1 < text.size() ? text[at + 1] : '\0')
                                             : text[at]);
    // The first character that is no key ends the reading, and the keys before it stay: "30/1!A 2"
    // holds bit 0, lacks bit 8 and does not reach the 2.
    if (bit == 0) return;
    (lacked ? qualifier.keys_lacked : qualifier.keys_held) |= bit;
    if (lacked) ++at;
  }
}

// Where a qualifier is a name test: its first '=' (Maximus looks at no
// other) stands behind its first character, is no part of "==" and follows
// none of '<', '>' and '!'; npos where it is a comparison and a level.
std::size_t name_test_equals_sign(std::string_view text) {
  const std::size_t at = text.find('=');
  // "n=Joe" has its '=' at 1 and is a name test; "=30" and "<=30" compare levels. Ruling out 0
  // also keeps text[at - 1] inside the text.
  if (at == std::string_view::npos || at == 0) return std::string_view::npos;
  const bool compares = std::strchr("<>!", text[at - 1]) != nullptr ||
                        (at + 1 < text.size() && text[at + 1] == '=');
  return compares ? std::string_view::npos : at;
}

// "name=Joe_Blow", "n=...", "alias=...": what stands before the '=' is a
// beginning of "name" or "alias", blanks and all; anything else there
// makes a qualifier that never passes. The text stands as written.
bool read_name_test(std::string_view text, Qualifier& qualifier) {
  const std::size_t equals = name_test_equals_sign(text);
  if (equals == std::string_view::npos) return false;
  const std::string_view written = text.substr(0, equals);
  const auto begins = [written](std::string_view whole) {
    return written.size() <= whole.size() && is_word(written, whole.substr(0, written.size()));
  };
  qualifier.kind = begins("name")    ? Qualifier::Kind::kName
                   : begins("alias") ? Qualifier::Kind::kAlias
                                     : Qualifier::Kind::kNever;
  // All that follows the '=' is the name, even a '/' and what stands behind it, since a name test
  // does not go through read_keys.
  std::string name(text.substr(equals + 1));
  for (char& c : name) {
    if (c == '_') c = ' ';
  }
  qualifier.text = std::move(name);
  return true;
}

Qualifier read_qualifier(std::string_view text, const AccessClasses& classes) {
  Qualifier qualifier;
  if (read_name_test(text, qualifier)) return qualifier;
  // With Normal at 30, "<=@Normal/1!A" moves at to 2 and past the '@' to 3, then gives level 30,
  // bit 0 held and bit 8 lacked.
  std::size_t at = 0;
  qualifier.comparison = comparison_at(text, at);
  if (at < text.size() && text[at] == '@') ++at;
  const std::string_view level = text.substr(at);
  if (level.empty() || level[0] == '/') {
    // With no level written the comparison counts for nothing: "/1" asks for key 1 alone, and an
    // empty qualifier passes every user.
    qualifier.level_skipped = true;
  } else if ((level[0] >= '0' && level[0] <= '9') || level[0] == '-') {
    qualifier.level = atol_as_word(level);
  } else {
    std::size_t end = 0;
    while (end < level.size() && !ends_class_name(level[end])) ++end;
    qualifier.level = class_level(level.substr(0, end), classes);
  }
  read_keys(text.substr(at), qualifier);
  return qualifier;
}

bool compares(Comparison comparison, std::uint16_t user, std::uint16_t level) {
  switch (comparison) {
    case Comparison::kAtLeast: return user >= level;
    case Comparison::kGreater: return user > level;
    case Comparison::kLess: return user < level;
    case Comparison::kAtMost: return user <= level;
    case Comparison::kEqual: return user == level;
    case Comparison::kNotEqual: return user != level;
  }
  return false;
}

}  // namespace

std::uint32_t key_bit(char key) {
  if (key >= '1' && key <= '8') return std::uint32_t{1} << (key - '1');
  const char upper = ascii_upper(key);
  // X is bit 8 + 23 = 31, the last of the 32; a letter beyond it would shift out of range.
  if (upper >= 'A' && upper <= 'X') return std::uint32_t{1} << (8 + upper - 'A');
  return 0;
}

// Undoes key_bit and expects a bit from 0 to 31: 8 gives 'A', 31 gives 'X'.
char key_of_bit(int bit) {
  return bit < 8 ? static_cast<char>('1' + bit) : static_cast<char>('A' + bit - 8);
}

AccessRule read_access_rule(std::string_view rule, const AccessClasses& classes) {
  AccessRule read;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = rule.find_first_of(",&|", start);
    // For the last piece end is npos, and substr cuts the too large length to what is left. A
    // separator at the rule's end leaves an empty piece, so "30," has two qualifiers.
    Qualifier qualifier = read_qualifier(rule.substr(start, end - start), classes);
    if (end == std::string_view::npos) {
      read.qualifiers.push_back(std::move(qualifier));
      return read;
    }
    qualifier.separator = rule[end];
    read.qualifiers.push_back(std::move(qualifier));
    start = end + 1;
  }
}

bool passes(const Qualifier& qualifier, const AccessUser& user) {
  switch (qualifier.kind) {
    case Qualifier::Kind::kName: return is_word(qualifier.text, user.name);
    case Qualifier::Kind::kAlias: return is_word(qualifier.text, user.alias);
    case Qualifier::Kind::kNever: return false;
    case Qualifier::Kind::kLevel: break;
  }
  // A key both held and lacked, as in "/1!1", lets no user pass.
  return level_passes(qualifier, user.level) &&
         (user.keys & qualifier.keys_held) == qualifier.keys_held &&
         (user.keys & qualifier.keys_lacked) == 0;
}

bool level_passes(const Qualifier& qualifier, std::uint16_t level) {
  return qualifier.level_skipped || compares(qualifier.comparison, level, qualifier.level);
}

bool lets_in(const AccessRule& rule, const AccessUser& user) {
  bool answer = false;
  for (const Qualifier& qualifier : rule.qualifiers) {
    answer = passes(qualifier, user);
    // A pass before '|' settles the answer, and so does a failure before ',' or '&': "50,30|20"
    // refuses level 20, as 50 fails before 20 is reached. Otherwise the last qualifier decides.
    if (answer && qualifier.separator == '|') return true;
    if (!answer && (qualifier.separator == ',' || qualifier.separator == '&')) return false;
  }
  return answer;
}

}  // namespace tolvane::maximus
