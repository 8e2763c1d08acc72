#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::testing {

// A readable description of a fastecho.cfg, turned into its bytes by
// build_fastecho_cfg. Unset counts and sizes are derived from the content;
// setting them makes the file lie.
struct FixtureAka {
  std::uint16_t zone = 0;
  std::uint16_t net = 0;
  std::uint16_t node = 0;
  std::uint16_t point = 0;
};

struct FixtureBlock {
  std::uint16_t type = 0;
  std::optional<std::uint32_t> size;   // default: the bytes written
  std::vector<FixtureAka> akas;        // written for type 7
  std::vector<std::string> group_names;  // written for type 12
  std::size_t filler_bytes = 0;        // written for any other type
  std::vector<std::string> origins;    // written for type 8
  std::size_t pad_bytes = 0;           // written behind the records of 7, 8, 12
};

FixtureBlock aka_block(std::vector<FixtureAka> akas,
                       std::optional<std::uint32_t> size = std::nullopt);
FixtureBlock group_name_block(std::vector<std::string> names);
// A block of a type the reader skips, of size bytes.
FixtureBlock other_block(std::uint16_t type, std::size_t bytes = 0);

struct FixtureArea {
  std::string name;
  std::uint16_t read_level = 0;
  std::uint16_t write_level = 0;
  std::uint8_t aka_index = 0;
  std::uint8_t group_index = 0;
  std::uint8_t base = 2;  // Squish
  std::uint8_t kind = 0;  // echomail
  std::uint8_t area_flags = 0;
  std::uint8_t origin_byte = 0;  // byte 63: bits 0-4 the origin line
  std::string path;
  std::string desc;
};

struct FastEchoFixture {
  std::uint16_t version = 6;
  std::optional<std::uint16_t> area_count;
  std::optional<std::uint8_t> aka_count;
  std::optional<std::uint8_t> group_name_count;
  std::optional<std::uint8_t> origin_count;
  std::optional<std::uint32_t> extension_size;
  std::uint16_t skip_factor_a = 0;
  std::uint16_t skip_factor_b = 0;
  bool write_skipped_section = true;     // false: the factors lie
  std::vector<FixtureBlock> blocks;
  std::vector<FixtureArea> areas;
  std::size_t tail_bytes = 0;            // after the area records
  std::optional<std::size_t> truncate_to;  // cut the whole file here
};

std::string build_fastecho_cfg(const FastEchoFixture& fixture);

// Parses the text form (see examples/fastecho.txt; in a quoted text "^J"
// and the like stand for control characters); throws
// std::runtime_error naming the line on a mistake.
FastEchoFixture parse_fastecho_description(const std::string& text);

// The fastecho.cfg that the description in the file at path describes.
std::string fastecho_cfg_described_in(const std::string& path);

}  // namespace tolvane::testing
