/*
 * Turns a line-based text description into the bytes of a FastEcho configuration.
 * parse_fastecho_description fills a FastEchoFixture line by line; build_fastecho_cfg then lays
 * out the header, the blocks of the extension, the optional skipped section, the areas and the
 * tail, in that order, and cuts the result last. Counts and sizes come from the records themselves
 * unless the fixture overrides them, which is how a header that contradicts its contents is made.
 * A malformed description ends in a runtime_error naming the line.
 */
#include "fastecho_fixture.h"

#include "test_files.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace tolvane::testing {
namespace {

// The fixed offsets used below must stay inside these sizes: the last header field is 4 bytes at
// 4640, ending at 4644, and an area's desc is 52 bytes at 138, ending at 190.
constexpr std::size_t kHeaderSize = 4644;
constexpr std::size_t kAkaSize = 42;
constexpr std::size_t kGroupNameSize = 36;
constexpr std::size_t kAreaSize = 190;
constexpr std::size_t kOriginSize = 62;

// Low byte first, whatever the host's own order: 0x1234 becomes 34 12. The string must already be
// long enough.
void put_u16(std::string& bytes, std::size_t offset, std::uint32_t value) {
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void put_u32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  put_u16(bytes, offset, value & 0xFFFF);
  put_u16(bytes, offset + 2, value >> 16);
}

// A text cut to its field; a text that fills the field has no NUL.
void put_text(std::string& bytes, std::size_t offset, std::size_t width,
              const std::string& text) {
  // As many bytes are overwritten as are copied, so the record keeps its length and later offsets
  // hold: with width 36, a name of 40 is cut to its first 36, and one of 5 leaves 31 NULs after
  // it.
  bytes.replace(offset, std::min(width, text.size()), text, 0, width);
}

// Only the list that goes with the type is written; records left in another list are ignored, and
// filler_bytes counts only for the remaining types.
std::string block_body(const FixtureBlock& block) {
  std::string body;
  if (block.type == 7) {
    for (const FixtureAka& aka : block.akas) {
      std::string record(kAkaSize, '\0');
      put_u16(record, 0, aka.zone);
      put_u16(record, 2, aka.net);
      put_u16(record, 4, aka.node);
      put_u16(record, 6, aka.point);
      body += record;
    }
  } else if (block.type == 12) {
    for (const std::string& name : block.group_names) {
      std::string record(kGroupNameSize, '\0');
      put_text(record, 0, kGroupNameSize, name);
      body += record;
    }
  } else if (block.type == 8) {
    for (const std::string& origin : block.origins) {
      std::string record(kOriginSize, '\0');
      put_text(record, 0, kOriginSize, origin);
      body += record;
    }
  } else {
    body.assign(block.filler_bytes, '\x5A');
  }
  // Padding lies inside the body, so it counts in the block's computed size and need not make a
  // whole record: one aka with pad 3 gives 45 bytes.
  body.append(block.pad_bytes, '\x5A');
  return body;
}

std::string area_record(const FixtureArea& area) {
  std::string record(kAreaSize, '\0');
  put_text(record, 0, 56, area.name);
  put_u16(record, 56, area.read_level);
  put_u16(record, 58, area.write_level);
  record[60] = static_cast<char>(area.aka_index);
  record[61] = static_cast<char>(area.group_index);
  // Two values share the byte, kind in the high four bits and base in the low four: kind 2 with
  // base 2 gives 0x22. Base is masked so that a larger number cannot spill into kind.
  record[62] = static_cast<char>((area.kind << 4) | (area.base & 0x0F));
  record[63] = static_cast<char>(area.origin_byte);
  record[65] = static_cast<char>(area.area_flags);
  put_text(record, 82, 56, area.path);
  put_text(record, 138, 52, area.desc);
  return record;
}

// Callers pass 7, 8 or 12. Only the first block of the type counts, so a second one adds to the
// file but not to the header's count; no such block gives 0.
std::size_t first_block_count(const FastEchoFixture& fixture,
                              std::uint16_t type) {
  for (const FixtureBlock& block : fixture.blocks) {
    if (block.type == type) {
      if (type == 8) return block.origins.size();
      return type == 7 ? block.akas.size() : block.group_names.size();
    }
  }
  return 0;
}

}  // namespace

FixtureBlock aka_block(std::vector<FixtureAka> akas, std::optional<std::uint32_t> size) {
  FixtureBlock block;
  block.type = 7;
  block.akas = std::move(akas);
  block.size = size;
  return block;
}

FixtureBlock group_name_block(std::vector<std::string> names) {
  FixtureBlock block;
  block.type = 12;
  block.group_names = std::move(names);
  return block;
}

FixtureBlock other_block(std::uint16_t type, std::size_t bytes) {
  FixtureBlock block;
  block.type = type;
  block.filler_bytes = bytes;
  return block;
}

std::string build_fastecho_cfg(const FastEchoFixture& fixture) {
  std::string extension;
  for (const FixtureBlock& block : fixture.blocks) {
    const std::string body = block_body(block);
    std::string header(6, '\0');
    put_u16(header, 0, block.type);
    // The size covers the body alone, not these 6 bytes. A size set on the block wins over the
    // real length, so the two can disagree.
    put_u32(header, 2,
            block.size.value_or(static_cast<std::uint32_t>(body.size())));
    extension += header + body;
  }

  std::string file(kHeaderSize, '\0');
  put_u16(file, 0, fixture.version);
  put_u16(file, 6, fixture.skip_factor_a);
  put_u16(file, 8, fixture.area_count.value_or(
                       static_cast<std::uint16_t>(fixture.areas.size())));
  // This count and the two after it take one byte each, so a computed count is cut to its low
  // eight bits: 256 records are stored as 0.
  file[3250] = static_cast<char>(
      fixture.aka_count.value_or(first_block_count(fixture, 7)));
  file[3816] = static_cast<char>(
      fixture.group_name_count.value_or(first_block_count(fixture, 12)));
  file[3817] = static_cast<char>(
      fixture.origin_count.value_or(first_block_count(fixture, 8)));
  put_u16(file, 4638, fixture.skip_factor_b);
  put_u32(file, 4640, fixture.extension_size.value_or(
                          static_cast<std::uint32_t>(extension.size())));

  file += extension;
  // With the flag off, the header still carries both factors while the bytes they announce are
  // absent.
  if (fixture.write_skipped_section) {
    file.append(std::size_t{fixture.skip_factor_a} * fixture.skip_factor_b,
                '\x33');
  }
  for (const FixtureArea& area : fixture.areas) file += area_record(area);
  file.append(fixture.tail_bytes, '\x77');
  // Done last, so it can cut anywhere, even inside the header. The comparison matters because
  // resize would otherwise lengthen a shorter file with NULs.
  if (fixture.truncate_to && *fixture.truncate_to < file.size()) {
    file.resize(*fixture.truncate_to);
  }
  return file;
}

namespace {

// One line of the description: a directive word, then plain words, quoted
// texts and key=value options (values may be quoted).
struct DescriptionLine {
  std::string directive;
  std::vector<std::string> words;
  std::map<std::string, std::string> options;
};

[[noreturn]] void fail(int line_number, const std::string& why) {
  throw std::runtime_error("fastecho description, line " +
                           std::to_string(line_number) + ": " + why);
}

// Reads one token from pos and leaves pos just past it, the closing quote included. Unquoted text
// stops at a blank or '=', so a value holding either must be quoted.
std::string read_token_text(const std::string& text, std::size_t& pos,
                            int line_number) {
  if (pos < text.size() && text[pos] == '"') {
    const std::size_t end = text.find('"', pos + 1);
    if (end == std::string::npos) fail(line_number, "unclosed quote");
    std::string quoted = text.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    // "^J" in quotes is a control character (here LF), as FastEcho may hold one.
    for (std::size_t at = quoted.find('^'); at != std::string::npos && at + 1 < quoted.size();
         at = quoted.find('^', at + 1)) {
      // 'J' - '@' is 10, the LF. The search goes on behind the character just made, so it is not
      // read again; a '^' before anything else stays as it is.
      if (quoted[at + 1] >= '@' && quoted[at + 1] <= '_') {
        quoted.replace(at, 2, 1, static_cast<char>(quoted[at + 1] - '@'));
      }
    }
    return quoted;
  }
  const std::size_t start = pos;
  while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos])) &&
         text[pos] != '=') {
    ++pos;
  }
  return text.substr(start, pos - start);
}

DescriptionLine split_line(const std::string& text, int line_number) {
  DescriptionLine line;
  std::size_t pos = 0;
  bool first = true;
  while (true) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    // '#' opens a remark only where a token would start; in group=#40 it is reached as part of a
    // value and kept.
    if (pos >= text.size() || text[pos] == '#') break;
    const bool quoted = text[pos] == '"';
    std::string token = read_token_text(text, pos, line_number);
    // A quoted text is never taken for a key. The value is read straight after the '=', so a blank
    // there gives an empty value.
    if (!quoted && pos < text.size() && text[pos] == '=') {
      ++pos;
      line.options[token] = read_token_text(text, pos, line_number);
    } else if (first) {
      line.directive = token;
    } else {
      line.words.push_back(token);
    }
    first = false;
  }
  return line;
}

std::uint64_t number(const std::string& text, std::uint64_t max,
                     int line_number) {
  std::size_t used = 0;
  std::uint64_t value = 0;
  try {
    // Base 0 reads the prefix: 0x10 is 16 and 010 is 8. Empty text and values beyond 64 bits
    // throw, and are reported with the line.
    value = std::stoull(text, &used, 0);
  } catch (const std::exception&) {
    fail(line_number, "not a number: " + text);
  }
  if (used != text.size() || value > max) {
    fail(line_number, "bad number: " + text);
  }
  return value;
}

// The largest value of T is the limit, so the cast loses nothing: 70000 for a 16-bit option fails
// instead of becoming 4464.
template <typename T>
T option_number(const DescriptionLine& line, const std::string& key, T fallback,
                int line_number) {
  auto found = line.options.find(key);
  if (found == line.options.end()) return fallback;
  return static_cast<T>(
      number(found->second, std::numeric_limits<T>::max(), line_number));
}

FixtureAka parse_address(const std::string& text, int line_number) {
  unsigned zone = 0, net = 0, node = 0, point = 0;
  char rest = 0;
  // 2:240/100 fills three fields and leaves point at 0; 2:240/100.5 fills four. The %c catches a
  // character left after the point, which makes five and is refused.
  const int fields = std::sscanf(text.c_str(), "%u:%u/%u.%u%c", &zone, &net,
                                 &node, &point, &rest);
  if (fields != 3 && fields != 4) fail(line_number, "bad address: " + text);
  if (zone > 65535 || net > 65535 || node > 65535 || point > 65535) {
    fail(line_number, "address number out of range: " + text);
  }
  return FixtureAka{static_cast<std::uint16_t>(zone),
                    static_cast<std::uint16_t>(net),
                    static_cast<std::uint16_t>(node),
                    static_cast<std::uint16_t>(point)};
}

std::uint8_t named_value(const std::map<std::string, std::uint8_t>& names,
                         const std::string& text, int line_number) {
  auto found = names.find(text);
  if (found != names.end()) return found->second;
  return static_cast<std::uint8_t>(number(text, 255, line_number));
}

// Groups 0-25 are shown as A-Z, 26-31 as 1-6.
std::uint8_t group_number(const std::string& text, int line_number) {
  if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') {
    return static_cast<std::uint8_t>(text[0] - 'A');
  }
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '6') {
    return static_cast<std::uint8_t>(26 + text[0] - '1');
  }
  // Any other group number, as FastEcho would never write it: #N.
  if (text.size() > 1 && text[0] == '#') {
    return static_cast<std::uint8_t>(number(text.substr(1), 255, line_number));
  }
  fail(line_number, "bad group: " + text);
}

FixtureArea parse_area(const DescriptionLine& line, int line_number) {
  if (line.words.size() != 1) fail(line_number, "area wants one tag");
  static const std::map<std::string, std::uint8_t> kBases = {
      {"hudson", 0}, {"msg", 1}, {"squish", 2}, {"jam", 3}, {"passthrough", 7}};
  static const std::map<std::string, std::uint8_t> kKinds = {
      {"echo", 0}, {"net", 1}, {"local", 2}};
  FixtureArea area;
  area.name = line.words[0];
  // The map yields options in key order, not as written, which is harmless as each sets its own
  // field. Fields without an option keep what FixtureArea starts with.
  for (const auto& [key, value] : line.options) {
    if (key == "group") area.group_index = group_number(value, line_number);
    else if (key == "base") area.base = named_value(kBases, value, line_number);
    else if (key == "kind") area.kind = named_value(kKinds, value, line_number);
    else if (key == "read") area.read_level = static_cast<std::uint16_t>(number(value, 65535, line_number));
    else if (key == "write") area.write_level = static_cast<std::uint16_t>(number(value, 65535, line_number));
    else if (key == "aka") area.aka_index = static_cast<std::uint8_t>(number(value, 255, line_number));
    else if (key == "flags") area.area_flags = static_cast<std::uint8_t>(number(value, 255, line_number));
    else if (key == "origin") area.origin_byte = static_cast<std::uint8_t>(number(value, 255, line_number));
    else if (key == "path") area.path = value;
    else if (key == "desc") area.desc = value;
    else fail(line_number, "unknown area option: " + key);
  }
  return area;
}

void parse_header(const DescriptionLine& line, FastEchoFixture& fixture,
                  int line_number) {
  for (const auto& [key, value] : line.options) {
    if (key == "version") {
      fixture.version = static_cast<std::uint16_t>(number(value, 65535, line_number));
    } else if (key == "areacnt") {
      fixture.area_count = static_cast<std::uint16_t>(number(value, 65535, line_number));
    } else if (key == "aka_count") {
      fixture.aka_count = static_cast<std::uint8_t>(number(value, 255, line_number));
    } else if (key == "group_name_count") {
      fixture.group_name_count = static_cast<std::uint8_t>(number(value, 255, line_number));
    } else if (key == "origin_count") {
      fixture.origin_count = static_cast<std::uint8_t>(number(value, 255, line_number));
    } else if (key == "extension_size") {
      fixture.extension_size = static_cast<std::uint32_t>(number(value, 0xFFFFFFFF, line_number));
    } else if (key == "skip") {
      // Split at the first x: 3x10 gives 3 and 10. A first factor in hex cannot be written, since
      // 0x10x2 splits into 0 and 10x2, which is no number.
      const std::size_t x = value.find('x');
      if (x == std::string::npos) fail(line_number, "skip wants AxB");
      fixture.skip_factor_a = static_cast<std::uint16_t>(number(value.substr(0, x), 65535, line_number));
      fixture.skip_factor_b = static_cast<std::uint16_t>(number(value.substr(x + 1), 65535, line_number));
    } else {
      fail(line_number, "unknown header option: " + key);
    }
  }
}

// Records go into the newest block only, so an aka line after a groups line fails even if an akas
// block came before.
FixtureBlock& current_block(FastEchoFixture& fixture, std::uint16_t type,
                            int line_number) {
  if (fixture.blocks.empty() || fixture.blocks.back().type != type) {
    fail(line_number, "record outside its block");
  }
  return fixture.blocks.back();
}

FixtureBlock start_block(const DescriptionLine& line, std::uint16_t type,
                         int line_number) {
  FixtureBlock block;
  // The type option overrides the directive's own type, and records are matched against the
  // result: akas type=9 opens a block that takes no aka lines, while block type=7 takes them.
  block.type = option_number<std::uint16_t>(line, "type", type, line_number);
  if (line.options.count("size")) {
    block.size = option_number<std::uint32_t>(line, "size", 0, line_number);
  }
  // Filler defaults to the size claimed: block type=9 size=20 writes 20 bytes, and adding bytes=5
  // leaves the header claiming 20 over a body of 5.
  block.filler_bytes = option_number<std::size_t>(
      line, "bytes", block.size.value_or(0), line_number);
  block.pad_bytes = option_number<std::size_t>(line, "pad", 0, line_number);
  return block;
}

}  // namespace

FastEchoFixture parse_fastecho_description(const std::string& text) {
  FastEchoFixture fixture;
  std::istringstream lines(text);
  std::string raw;
  int line_number = 0;
  while (std::getline(lines, raw)) {
    ++line_number;
    const DescriptionLine line = split_line(raw, line_number);
    const std::string& directive = line.directive;
    if (directive.empty()) continue;
    if (directive == "header") {
      parse_header(line, fixture, line_number);
    } else if (directive == "akas") {
      fixture.blocks.push_back(start_block(line, 7, line_number));
    } else if (directive == "aka") {
      if (line.words.size() != 1) fail(line_number, "aka wants one address");
      current_block(fixture, 7, line_number)
          .akas.push_back(parse_address(line.words[0], line_number));
    } else if (directive == "groups") {
      fixture.blocks.push_back(start_block(line, 12, line_number));
    } else if (directive == "group") {
      FixtureBlock& block = current_block(fixture, 12, line_number);
      const std::size_t index = block.group_names.size();
      // Group lines must come in order, as a record carries no letter and its place is its number:
      // the first wants A, the 27th, index 26, wants 1.
      const std::string expected(
          1, static_cast<char>(index < 26 ? 'A' + index : '1' + (index - 26)));
      if (line.words.size() != 2 || line.words[0] != expected) {
        fail(line_number, "group wants the letter " + expected + " and a name");
      }
      block.group_names.push_back(line.words[1]);
    } else if (directive == "origins") {
      fixture.blocks.push_back(start_block(line, 8, line_number));
    } else if (directive == "origin") {
      if (line.words.size() != 1) fail(line_number, "origin wants one quoted text");
      current_block(fixture, 8, line_number).origins.push_back(line.words[0]);
    } else if (directive == "block") {
      if (!line.options.count("type")) fail(line_number, "block wants type=N");
      fixture.blocks.push_back(start_block(line, 0, line_number));
    } else if (directive == "area") {
      fixture.areas.push_back(parse_area(line, line_number));
    } else if (directive == "tail" && line.words.size() == 1) {
      fixture.tail_bytes = static_cast<std::size_t>(number(line.words[0], 1u << 30, line_number));
    } else if (directive == "truncate" && line.words.size() == 1) {
      fixture.truncate_to = static_cast<std::size_t>(number(line.words[0], 1u << 30, line_number));
    } else {
      fail(line_number, "unknown directive: " + directive);
    }
  }
  return fixture;
}

// Contradicting counts and sizes pass through into the bytes; only the description's own syntax
// and number ranges are checked.
std::string fastecho_cfg_described_in(const std::string& path) {
  return build_fastecho_cfg(parse_fastecho_description(read_whole_file(path)));
}

}  // namespace tolvane::testing
