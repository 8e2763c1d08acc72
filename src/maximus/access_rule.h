#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::maximus {

// A user as Maximus's access check sees one.
struct AccessUser {
  std::uint16_t level = 0;
  std::uint32_t keys = 0;  // bits 0 to 7 keys 1 to 8, bits 8 to 31 keys A to X
  std::string name;
  std::string alias;
};

// The bit of a key ('1'-'8', 'A'-'X', letter case aside); 0 for no key.
std::uint32_t key_bit(char key);
// The key of a bit: '1'-'8', 'A'-'X'.
char key_of_bit(int bit);

// A class of Maximus's access.ctl: its name, alias (empty: none), level.
struct AccessClass {
  std::string name;
  std::string alias;
  std::uint16_t level = 0;
};

// The classes a rule's names are looked up in, lowest level first.
using AccessClasses = std::vector<AccessClass>;

enum class Comparison { kAtLeast, kGreater, kLess, kAtMost, kEqual, kNotEqual };

// One qualifier of a rule, as Maximus reads it.
struct Qualifier {
  enum class Kind { kLevel, kName, kAlias, kNever };
  Kind kind = Kind::kLevel;
  // kLevel: the comparison with the level, unless skipped, and the keys.
  Comparison comparison = Comparison::kAtLeast;
  bool level_skipped = false;
  std::uint16_t level = 0;
  std::uint32_t keys_held = 0;     // the user must have each
  std::uint32_t keys_lacked = 0;   // and none of these
  // kName, kAlias: the text the name must equal, '_' read as a blank, as
  // written.
  std::string text;
  // What follows it: ',' or '&' (and), '|' (or); '\0' for the last.
  char separator = '\0';
};

// An access rule read once, to be asked about many users.
struct AccessRule {
  std::vector<Qualifier> qualifiers;
};

// Reads rule (the value of ACS, of a division's access field, of an
// Override line) as Maximus 3's access check does, its class names looked
// up in classes.
AccessRule read_access_rule(std::string_view rule, const AccessClasses& classes);

// Whether Maximus lets user in by rule: the qualifiers read from the left,
// without brackets or precedence.
bool lets_in(const AccessRule& rule, const AccessUser& user);
bool passes(const Qualifier& qualifier, const AccessUser& user);
// The level part of a kLevel qualifier alone.
bool level_passes(const Qualifier& qualifier, std::uint16_t level);

}  // namespace tolvane::maximus
