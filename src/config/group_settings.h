#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvane::config {

// One byte of flag bits per kind of area.
using MessageFlags = std::uint8_t;
inline constexpr MessageFlags kFlagPub = 0x01;
inline constexpr MessageFlags kFlagPvt = 0x02;
inline constexpr MessageFlags kFlagRealName = 0x04;
inline constexpr MessageFlags kFlagAlias = 0x08;
inline constexpr MessageFlags kFlagAttach = 0x10;
// Neither RealName nor Alias: users post under the name they log in with.
inline constexpr MessageFlags kFlagUserName = 0x20;
// Every flag that says which name a message goes out under.
inline constexpr MessageFlags kNameFlags = kFlagRealName | kFlagAlias | kFlagUserName;

inline constexpr std::size_t kTakeRows = 10;
inline constexpr std::uint8_t kNoGroupLetter = 255;

// FastEcho's 32 groups: 0 to 25 are shown as A to Z, 26 to 31 as 1 to 6.
inline constexpr int kGroupCount = 32;
inline constexpr int kLetterGroups = 26;

// The group number a tag character names, or -1 for none.
int group_index_of_tag(char tag);

// The character that shows a group number 0 to 31; '?' for any other.
char group_tag_of_index(int index);

// The settings of one group definition. Text fields are NUL-terminated and
// their sizes include the terminator.
struct GroupSettings {
  char origin[61];
  char name[41];
  char desc[71];
  char acs[41];
  char strip[41];
  std::uint8_t group_index;  // 0 to 31, see group_index_of_tag
  char highbit;              // 'y', 'n' or 0 when not set
  std::uint8_t numlen;
  char areaacs[41];
  std::uint8_t readonly;
  char areadesc[71];         // mode digit, then nothing or a space and text
  MessageFlags local_flags;
  MessageFlags net_flags;
  MessageFlags echo_flags;
  char take[kTakeRows][81];
  char feorigin;             // 'y', 'n' or 0: as the global FEORIGIN says
  char division;             // 'n': the entries stand outside any division;
                             // 'y' or 0: in a division of their own
  std::uint8_t notag;        // 1: entries without a Tag line
  std::uint8_t noorigin;     // 1: entries without an Origin line
};

// Copies text into a fixed field, cut to what the field holds.
template <std::size_t N>
void copy_text(char (&field)[N], std::string_view text) {
  const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
  for (std::size_t i = 0; i < length; ++i) field[i] = text[i];
  field[length] = '\0';
}

// The longest text each setting holds, as its field leaves room for.
inline constexpr std::size_t kNameLimit = sizeof GroupSettings{}.name - 1;
inline constexpr std::size_t kAcsLimit = sizeof GroupSettings{}.acs - 1;
inline constexpr std::size_t kDescLimit = sizeof GroupSettings{}.desc - 1;
inline constexpr std::size_t kStripLimit = sizeof GroupSettings{}.strip - 1;
inline constexpr std::size_t kAreaacsLimit = sizeof GroupSettings{}.areaacs - 1;
inline constexpr std::size_t kOriginLimit = sizeof GroupSettings{}.origin - 1;
inline constexpr std::size_t kTakeLimit = sizeof GroupSettings{}.take[0] - 1;
// areadesc's text, behind its mode digit and blank.
inline constexpr std::size_t kAreadescTextLimit = sizeof GroupSettings{}.areadesc - 3;

// Whether the definition writes its entries inside a division.
inline bool writes_division(const GroupSettings& settings) { return settings.division != 'n'; }

// Empties every setting but the group letter, which each read sets anew.
void clear_group_settings(GroupSettings& settings);

// The description mode digit '1' to '4', or 0 when no mode is set.
char areadesc_mode(const GroupSettings& settings);

// The text behind the mode digit and its space; empty when there is none.
const char* areadesc_text(const GroupSettings& settings);

// What a description mode writes: the tag in front (2, 4), FastEcho's
// description behind (none, 3, 4).
inline bool areadesc_shows_tag(char mode) { return mode == '2' || mode == '4'; }
inline bool areadesc_shows_fastecho(char mode) { return mode == '\0' || mode == '3' || mode == '4'; }

// What areaacs gives an area's ACS: FastEcho's read or write level where
// it begins with %r or %w (letter case aside; what stands behind is
// dropped), else its text as the rule.
enum class AreaAccess { kRule, kReadLevel, kWriteLevel };
AreaAccess area_access_of(std::string_view areaacs);
// Which setting gives the areas' ACS: areaacs where it is given, else acs.
inline bool areaacs_gives_acs(const GroupSettings& settings) { return settings.areaacs[0] != '\0'; }
// The setting's text: the rule an area's ACS line holds (or %r / %w).
inline const char* area_acs_text(const GroupSettings& settings) {
  return areaacs_gives_acs(settings) ? settings.areaacs : settings.acs;
}
// The text behind a level's %r or %w, which the run drops; empty for a rule.
std::string_view area_access_dropped_text(std::string_view areaacs);

// Whether the definition's areas take FastEcho's origin lines.
bool uses_fastecho_origins(const GroupSettings& settings, bool global_feorigin);

}  // namespace tolvane::config
