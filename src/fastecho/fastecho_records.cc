/*
 * Turns raw fastecho.cfg records into plain structs and looks up what an area refers to by index.
 * Numbers come from fixed byte offsets, and texts pass through one template that leaves them
 * zero-terminated. The lookups check an index against the capacity of its table first, so one out
 * of range yields a zero address, an empty name or nullptr.
 */
#include "fastecho/fastecho_records.h"

#include <cstring>

#include "fastecho/little_endian.h"

namespace tolvane::fastecho {
namespace {

// A text ends at its NUL or at the end of its field, whichever comes first.
template <std::size_t N>
void decode_text(const unsigned char* field, char (&text)[N]) {
  constexpr std::size_t width = N - 1;
  std::size_t length = 0;
  while (length < width && field[length] != 0) {
    text[length] = static_cast<char>(field[length]);
    ++length;
  }
  // Clears at least one byte, since length is at most N - 1: a full 36-byte group name leaves one
  // zero in its 37-byte array.
  std::memset(text + length, 0, N - length);
}

}  // namespace

FeHeader decode_fe_header(const unsigned char* bytes) {
  FeHeader header{};
  header.version = read_u16(bytes + 0);
  header.skip_factor_a = read_u16(bytes + 6);
  header.AreaCnt = read_u16(bytes + 8);
  header.aka_count = bytes[3250];
  header.group_name_count = bytes[3816];
  header.origin_count = bytes[3817];
  header.skip_factor_b = read_u16(bytes + 4638);
  header.extension_size = read_u32(bytes + 4640);
  std::memcpy(header.bytes, bytes, kFeHeaderSize);
  return header;
}

FeExtHeader decode_fe_ext_header(const unsigned char* bytes) {
  return FeExtHeader{read_u16(bytes + 0), read_u32(bytes + 2)};
}

FeAka decode_fe_aka(const unsigned char* bytes) {
  return FeAka{read_u16(bytes + 0), read_u16(bytes + 2), read_u16(bytes + 4),
               read_u16(bytes + 6)};
}

FeGroupName decode_fe_group_name(const unsigned char* bytes) {
  FeGroupName group_name{};
  decode_text(bytes, group_name.name);
  return group_name;
}

FeOrigin decode_fe_origin(const unsigned char* bytes) {
  FeOrigin origin{};
  decode_text(bytes, origin.text);
  return origin;
}

FeArea decode_fe_area(const unsigned char* bytes) {
  FeArea area{};
  decode_text(bytes + 0, area.name);
  area.read_level = read_u16(bytes + 56);
  area.write_level = read_u16(bytes + 58);
  area.aka_index = bytes[60];
  area.group_index = bytes[61];
  area.area_type = bytes[62];
  // Only the low five bits carry the number: 0xE3 gives 3.
  area.origin_index = bytes[63] & 0x1F;
  area.area_flags = bytes[65];
  decode_text(bytes + 82, area.path);
  decode_text(bytes + 138, area.desc);
  return area;
}

FeAka aka_of_area(const FastEchoImage& image, const FeArea& area) {
  if (area.aka_index >= kAkaCapacity) return FeAka{};
  return image.akas[area.aka_index];
}

// The pointer leads into image, so it is good only as long as image lives.
const char* fastecho_origin_of_area(const FastEchoImage& image, const FeArea& area) {
  // Five bits reach 31 but the table holds 20 lines, so 20 to 31 must stop here.
  if (area.origin_index >= kOriginCapacity) return nullptr;
  const char* text = image.origins[area.origin_index].text;
  return *text != '\0' ? text : nullptr;
}

const char* group_name_of(const FastEchoImage& image, int group_index) {
  if (group_index < 0 || group_index >= static_cast<int>(kGroupNameCapacity)) return "";
  return image.group_names[group_index].name;
}

}  // namespace tolvane::fastecho
