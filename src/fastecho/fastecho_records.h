#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane::fastecho {

// Sizes of the records as they stand in fastecho.cfg.
inline constexpr std::size_t kFeHeaderSize = 4644;
inline constexpr std::size_t kFeExtHeaderSize = 6;
inline constexpr std::size_t kFeAkaSize = 42;
inline constexpr std::size_t kFeGroupNameSize = 36;
inline constexpr std::size_t kFeAreaSize = 190;
inline constexpr std::size_t kFeOriginSize = 62;

// Capacities of the in-memory tables.
inline constexpr std::size_t kAkaCapacity = 32;
// FastEcho 1.46 keeps up to 4096 areas in up to 32 groups.
inline constexpr std::size_t kGroupNameCapacity = 32;
inline constexpr std::size_t kAreaCapacity = 4096;
// FastEcho 1.46 keeps up to 20 origin lines for its areas to choose from.
inline constexpr std::size_t kOriginCapacity = 20;

inline constexpr std::uint16_t kSupportedVersion = 6;
inline constexpr std::uint16_t kAkaBlockType = 7;
inline constexpr std::uint16_t kGroupNameBlockType = 12;
inline constexpr std::uint16_t kOriginBlockType = 8;

struct FeHeader {
  std::uint16_t version;
  std::uint16_t skip_factor_a;
  std::uint16_t AreaCnt;
  std::uint8_t aka_count;
  std::uint8_t group_name_count;
  std::uint8_t origin_count;
  std::uint16_t skip_factor_b;
  std::uint32_t extension_size;
  unsigned char bytes[kFeHeaderSize];  // the whole header as read
};

struct FeExtHeader {
  std::uint16_t type;
  std::uint32_t size;
};

struct FeAka {
  std::uint16_t zone;
  std::uint16_t net;
  std::uint16_t node;
  std::uint16_t point;
};

struct FeGroupName {
  char name[kFeGroupNameSize + 1];
};

struct FeOrigin {
  char text[kFeOriginSize + 1];
};

// Field widths of the texts of an area record.
inline constexpr std::size_t kAreaNameWidth = 56;
inline constexpr std::size_t kAreaPathWidth = 56;
inline constexpr std::size_t kAreaDescWidth = 52;

struct FeArea {
  char name[kAreaNameWidth + 1];
  std::uint16_t read_level;
  std::uint16_t write_level;
  std::uint8_t aka_index;
  std::uint8_t group_index;
  std::uint8_t area_type;  // low nibble message base, high nibble kind
  std::uint8_t origin_index;  // the origin line the area chose, 0 to 31
  std::uint8_t area_flags;
  char path[kAreaPathWidth + 1];
  char desc[kAreaDescWidth + 1];
};

// The FastEcho tables: zero before the load, only read after it.
struct FastEchoImage {
  FeHeader header;
  FeAka akas[kAkaCapacity];
  FeGroupName group_names[kGroupNameCapacity];
  FeOrigin origins[kOriginCapacity];
  FeArea areas[kAreaCapacity];
};

// Decoders from the little-endian bytes of one record; each reads exactly
// its record's size and never past a text field.
FeHeader decode_fe_header(const unsigned char* bytes);
FeExtHeader decode_fe_ext_header(const unsigned char* bytes);
FeAka decode_fe_aka(const unsigned char* bytes);
FeGroupName decode_fe_group_name(const unsigned char* bytes);
FeOrigin decode_fe_origin(const unsigned char* bytes);
FeArea decode_fe_area(const unsigned char* bytes);

// FeArea.area_type: the low nibble is the message base, the high nibble the
// kind of area.
enum MessageBase : int { kHudson = 0, kDotMsg = 1, kSquish = 2, kJam = 3, kPassthrough = 7 };
enum AreaKind : int { kEchomail = 0, kNetmail = 1, kLocal = 2 };
inline int message_base(const FeArea& area) { return area.area_type & 0x0F; }
inline int area_kind(const FeArea& area) { return area.area_type >> 4; }

// FeArea.area_flags: the area passes only 7-bit text where this bit is set.
inline constexpr std::uint8_t kAreaFlagNoHighBit = 0x10;
inline bool allows_high_bit(const FeArea& area) {
  return (area.area_flags & kAreaFlagNoHighBit) == 0;
}

// The areas the table holds: the header's count, bounded by the table.
inline std::size_t loaded_area_count(const FastEchoImage& image) {
  return image.header.AreaCnt < kAreaCapacity ? image.header.AreaCnt : kAreaCapacity;
}

// The address an area points to; an index beyond the table selects none and
// gives the zero address.
FeAka aka_of_area(const FastEchoImage& image, const FeArea& area);

// FastEcho's name of a group; empty for a number beyond the table.
const char* group_name_of(const FastEchoImage& image, int group_index);

// FastEcho's origin line an area chose; nullptr when its number lies beyond
// the table or the line is empty.
const char* fastecho_origin_of_area(const FastEchoImage& image, const FeArea& area);

}  // namespace tolvane::fastecho
