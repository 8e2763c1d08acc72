/*
 * Feeds fastecho.cfg contents held in memory to read_fastecho_image and checks the result code,
 * the message and the decoded tables. The load overloads form a chain: a fixture is turned into
 * bytes, the bytes into a memory file, and the file is read into a fresh image. Tests that need a
 * failing seek or changing contents set up the memory file themselves and enter the chain at its
 * last step. The fixtures can also contradict themselves, with header counts and sizes that do not
 * fit the data, to show which number the loader goes by.
 */
#include "fastecho/fastecho_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/fastecho_fixture.h"
#include "support/memory_file.h"

namespace tolvane::fastecho {
namespace {

using testing::FastEchoFixture;
using testing::FixtureArea;
using testing::FixtureBlock;

// The image is kept on the heap because its area table alone has 4096 entries, a lot for a test's
// stack.
struct Loaded {
  int result;
  std::string errors;
  std::unique_ptr<FastEchoImage> image;
};

// make_unique value-initialises the image, so the tests can expect zeros and empty texts in slots
// the file does not fill. The file is taken by reference, so a test can prepare its seek and
// rewind behaviour first.
Loaded load(testing::MemoryInputFile& file) {
  Loaded loaded{0, "", std::make_unique<FastEchoImage>()};
  testing::StringSink errors;
  loaded.result = read_fastecho_image(file, *loaded.image, errors);
  loaded.errors = errors.text;
  return loaded;
}

Loaded load(const std::string& bytes) {
  testing::MemoryInputFile file(bytes);
  return load(file);
}

Loaded load(const FastEchoFixture& fixture) {
  return load(testing::build_fastecho_cfg(fixture));
}

// The number in each name shows where a record landed: AREA4095 has to be in the last slot of a
// full table. Unless a test sets area_count, the header's count agrees with the list.
FastEchoFixture with_areas(std::size_t count) {
  FastEchoFixture fixture;
  for (std::size_t i = 0; i < count; ++i) {
    fixture.areas.push_back(FixtureArea{});
    fixture.areas.back().name = "AREA" + std::to_string(i);
  }
  return fixture;
}

std::string header_only(std::uint16_t version) {
  FastEchoFixture fixture;
  fixture.version = version;
  return testing::build_fastecho_cfg(fixture);
}

// The expected texts are spelled out here in full, so a change to the loader's wording shows up.
// The mismatch message starts with a space and has no newline.
const char kReadError[] = "Error reading fastecho.cfg\n";
const char kVersionError[] = "Error - incompatible Fastecho version\n";
const char kMismatch[] = " Error - mismatch in AreaCnt";

// what serves only to name the case when an expectation fails.
struct RejectCase {
  const char* what;
  std::string bytes;
  int result;
  const char* message;
};

class RejectedFile : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectedFile, GivesItsResultAndMessage) {
  const Loaded loaded = load(GetParam().bytes);
  EXPECT_EQ(loaded.result, GetParam().result) << GetParam().what;
  EXPECT_EQ(loaded.errors, GetParam().message) << GetParam().what;
}

// Writes count records but lets the header claim area_count of them; tail adds bytes behind the
// last record that do not belong to one.
std::string areas_then(std::size_t count, std::uint16_t area_count,
                       std::size_t tail) {
  FastEchoFixture fixture = with_areas(count);
  fixture.area_count = area_count;
  fixture.tail_bytes = tail;
  return testing::build_fastecho_cfg(fixture);
}

// The cases follow the order of the loader's checks. One byte is too short for the version field.
// 0x0106 is stored as 06 01, so a check of the first byte alone would accept it. 4643 bytes are
// one short of the header: the version passes and the full header read fails. The area cases need
// exact equality: 4 records against 3 fail, and for 4097 the reading stops at the table's 4096
// entries, which again differs from the header.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedFile,
    ::testing::Values(
        RejectCase{"empty file", "", kReadFailed, kReadError},
        RejectCase{"one byte", std::string(1, '\x06'), kReadFailed, kReadError},
        RejectCase{"05 00", header_only(5), kIncompatibleVersion, kVersionError},
        RejectCase{"07 00", header_only(7), kIncompatibleVersion, kVersionError},
        RejectCase{"06 01", header_only(0x0106), kIncompatibleVersion,
                   kVersionError},
        RejectCase{"short header", header_only(6).substr(0, 4643), kReadFailed,
                   kReadError},
        RejectCase{"no record for one area", areas_then(0, 1, 0),
                   kAreaCountMismatch, kMismatch},
        RejectCase{"a record beyond AreaCnt 0", areas_then(1, 0, 0),
                   kAreaCountMismatch, kMismatch},
        RejectCase{"one record too many", areas_then(4, 3, 0),
                   kAreaCountMismatch, kMismatch},
        RejectCase{"AreaCnt above the table", areas_then(4097, 4097, 0),
                   kAreaCountMismatch, kMismatch}));

// Only whole records count. Behind 3 records, 100 spare bytes are read but make no fourth; behind
// 4096 the table is full and the 189 bytes are not read at all.
TEST(FastEchoLoader, AcceptsMatchingCountsAndIgnoresAShortTail) {
  EXPECT_EQ(load(areas_then(0, 0, 0)).result, kImageLoaded);
  EXPECT_EQ(load(areas_then(3, 3, 100)).result, kImageLoaded);
  const Loaded full = load(areas_then(4096, 4096, 189));
  EXPECT_EQ(full.result, kImageLoaded);
  EXPECT_STREQ(full.image->areas[4095].name, "AREA4095");
}

// The loader calls seek_to twice, first back to the start after the version check and then to the
// area section. Allowing 0 successful seeks fails the first call, allowing 1 fails the second.
TEST(FastEchoLoader, SeekFailuresGiveTheirResults) {
  testing::MemoryInputFile to_start(header_only(6));
  to_start.successful_seeks_left = 0;
  const Loaded start = load(to_start);
  EXPECT_EQ(start.result, kSeekToStartFailed);
  EXPECT_EQ(start.errors, "Error during seeking to the start of fastecho.cfg\n");

  testing::MemoryInputFile to_areas(header_only(6));
  to_areas.successful_seeks_left = 1;
  const Loaded areas = load(to_areas);
  EXPECT_EQ(areas.result, kSeekToAreasFailed);
  EXPECT_EQ(areas.errors, "Error during seeking to AreaCFG in fastecho.cfg\n");
}

TEST(FastEchoLoader, HeaderThatChangedUnderTheReaderIsALogicError) {
  testing::MemoryInputFile file(header_only(6));
  // The version is read twice, alone and again within the header after the rewind. The first
  // reading sees 6 and the second 7, which must give the logic error and not the incompatible
  // version.
  file.bytes_after_rewind = header_only(7);
  const Loaded loaded = load(file);
  EXPECT_EQ(loaded.result, kHeaderLogicError);
  EXPECT_EQ(loaded.errors, "Error - logic error in head of pgmr\n");
}

// This goes through load_fastecho_image, because kOpenFailed is given there, before
// read_fastecho_image is reached.
TEST(FastEchoLoader, MissingFileCannotBeOpened) {
  auto image = std::make_unique<FastEchoImage>();
  testing::StringSink errors;
  EXPECT_EQ(load_fastecho_image(platform::host_file_system(),
                                "no/such/dir\\fastecho.cfg", *image, errors),
            kOpenFailed);
  EXPECT_EQ(errors.text, "Error opening fastecho.cfg\n");
}

TEST(FastEchoLoader, DecodesEveryFieldInUse) {
  FastEchoFixture fixture;
  FixtureBlock akas = testing::aka_block({{2, 240, 100, 0}, {65535, 1, 2, 3}});
  FixtureBlock names = testing::group_name_block({"Local", "Fido Net"});
  fixture.blocks = {akas, names};
  // Puts 3 * 5 = 15 bytes between the extension area and the area records; the area is decoded
  // correctly only if the loader adds that product to its offset.
  fixture.skip_factor_a = 3;
  fixture.skip_factor_b = 5;
  FixtureArea area;
  area.name = "SYSOP.CHAT";
  area.read_level = 10;
  // The largest 16-bit value would come back changed if the field were read as signed or as a
  // single byte.
  area.write_level = 65535;
  area.aka_index = 1;
  area.group_index = 1;
  area.base = 2;
  area.kind = 1;
  area.area_flags = 0x10;
  area.path = "D:\\MAX\\MSG\\SYSCHAT";
  area.desc = "Sysop chat";
  fixture.areas = {area};

  const Loaded loaded = load(fixture);
  ASSERT_EQ(loaded.result, kImageLoaded) << loaded.errors;
  const FastEchoImage& image = *loaded.image;
  EXPECT_EQ(image.header.AreaCnt, 1);
  EXPECT_EQ(image.akas[1].zone, 65535);
  EXPECT_EQ(image.akas[1].point, 3);
  EXPECT_EQ(image.akas[0].node, 100);
  // Only two addresses were given, so the third slot must still be zero.
  EXPECT_EQ(image.akas[2].zone, 0);
  EXPECT_STREQ(image.group_names[1].name, "Fido Net");
  EXPECT_STREQ(image.group_names[2].name, "");
  const FeArea& read = image.areas[0];
  EXPECT_STREQ(read.name, "SYSOP.CHAT");
  EXPECT_EQ(read.read_level, 10);
  EXPECT_EQ(read.write_level, 65535);
  EXPECT_EQ(read.aka_index, 1);
  EXPECT_EQ(read.group_index, 1);
  // kind 1 is the upper hex digit and base 2 the lower one.
  EXPECT_EQ(read.area_type, 0x12);
  EXPECT_EQ(read.area_flags, 0x10);
  EXPECT_STREQ(read.path, "D:\\MAX\\MSG\\SYSCHAT");
  EXPECT_STREQ(read.desc, "Sysop chat");
}

// Each text takes up its whole field and leaves no room for a NUL in the record. Building a
// std::string stops at the first NUL, so these comparisons hold only if decoding ends the text
// itself; otherwise a name would run on into what follows it.
TEST(FastEchoLoader, TextsThatFillTheirFieldEndThere) {
  FastEchoFixture fixture = with_areas(1);
  fixture.areas[0].name = std::string(56, 'N');
  fixture.areas[0].path = std::string(56, 'P');
  fixture.areas[0].desc = std::string(52, 'D');
  fixture.blocks = {testing::group_name_block({std::string(36, 'G')})};
  const Loaded loaded = load(fixture);
  ASSERT_EQ(loaded.result, kImageLoaded);
  EXPECT_EQ(std::string(loaded.image->areas[0].name), std::string(56, 'N'));
  EXPECT_EQ(std::string(loaded.image->areas[0].path), std::string(56, 'P'));
  EXPECT_EQ(std::string(loaded.image->areas[0].desc), std::string(52, 'D'));
  EXPECT_EQ(std::string(loaded.image->group_names[0].name), std::string(36, 'G'));
}

// Each block of a type fills its table from slot 0 again. Both address blocks hold two records
// because the loader takes the number from the header and not from the block's size. The unknown
// type between them is skipped by its size, 0, so only its 6-byte header is passed.
TEST(FastEchoLoader, LaterBlocksOfATypeOverwriteFromTheStart) {
  FastEchoFixture fixture;
  fixture.blocks = {testing::aka_block({{1, 1, 1, 0}, {2, 2, 2, 0}}),
                    testing::other_block(99),  // size 0: moves by 6
                    testing::aka_block({{3, 3, 3, 0}, {4, 4, 4, 0}})};
  const Loaded loaded = load(fixture);
  ASSERT_EQ(loaded.result, kImageLoaded);
  EXPECT_EQ(loaded.image->akas[0].zone, 3);
  EXPECT_EQ(loaded.image->akas[1].zone, 4);
}

// With size 0 the walk does not start and the area offset is just the header's length. The address
// block found there is shorter than one area record, so no record is counted and AreaCnt 0
// matches.
TEST(FastEchoLoader, ZeroExtensionSizeReadsNoBlock) {
  FastEchoFixture fixture;
  fixture.blocks = {testing::aka_block({{1, 1, 1, 0}})};
  fixture.extension_size = 0;
  fixture.skip_factor_a = 0;
  // The block's bytes now stand where the areas are expected.
  fixture.area_count = 0;
  const Loaded loaded = load(fixture);
  EXPECT_EQ(loaded.result, kImageLoaded);
  EXPECT_EQ(loaded.image->akas[0].zone, 0);
}

// Group names and addresses are read by the header's count in one go, and only the first 32 are
// stored. With 33 names, the address block behind them is found only if the 33rd is read as well.
TEST(FastEchoLoader, CountsAboveCapacityFillTheTableAndSkipTheRest) {
  for (const int group_count : {32, 33}) {
    FastEchoFixture fixture = with_areas(1);
    FixtureBlock names = testing::group_name_block({});
    for (int i = 0; i < group_count; ++i) {
      names.group_names.push_back("G" + std::to_string(i));
    }
    FixtureBlock akas = testing::aka_block({});
    for (std::uint16_t i = 0; i < 40; ++i) akas.akas.push_back({i, 0, 0, 0});
    fixture.blocks = {names, akas};
    const Loaded loaded = load(fixture);
    ASSERT_EQ(loaded.result, kImageLoaded) << group_count;
    EXPECT_STREQ(loaded.image->group_names[31].name, "G31") << group_count;
    // The block behind is found where the skipped records end.
    EXPECT_EQ(loaded.image->akas[31].zone, 31) << group_count;
  }
}

TEST(FastEchoLoader, DamagedExtensionAreaEndsTheWalkOnly) {
  // A block that claims far more than the file holds, and a size that would
  // wrap a 32-bit position: the areas are still found from the header.
  FastEchoFixture fixture = with_areas(2);
  // The walk adds 0xFFFFFFFF + 6 to its position. In 64 bits that is far beyond the extension size
  // of 48, and the walk ends; in 32 bits it would wrap to 5, and the area records would be read as
  // blocks.
  fixture.blocks = {testing::aka_block({{2, 240, 100, 0}}, 0xFFFFFFFF)};
  fixture.extension_size = 42 + 6;
  const Loaded loaded = load(fixture);
  ASSERT_EQ(loaded.result, kImageLoaded);
  EXPECT_EQ(loaded.image->akas[0].zone, 2);
  EXPECT_STREQ(loaded.image->areas[1].name, "AREA1");

  FastEchoFixture cut = with_areas(0);
  cut.blocks = {testing::aka_block({{2, 240, 100, 0}})};
  // The header promises 200 addresses and the file ends after one. The record that is there stays
  // in the table, the walk stops, and the area section beyond the end of the file yields 0
  // records, as AreaCnt says.
  cut.aka_count = 200;
  cut.extension_size = 100000;
  cut.area_count = 0;
  const Loaded short_walk = load(cut);
  EXPECT_EQ(short_walk.result, kImageLoaded);
  EXPECT_EQ(short_walk.image->akas[0].zone, 2);
}

// The offset is 4294967295 + 65535 * 65535 plus the header, more than 32 bits can hold. Seeking
// there succeeds, no record is found, and the header's one area makes it a mismatch.
TEST(FastEchoLoader, HugeAreaOffsetFindsNoRecords) {
  FastEchoFixture fixture = with_areas(1);
  fixture.extension_size = 0xFFFFFFFF;
  fixture.skip_factor_a = 65535;
  fixture.skip_factor_b = 65535;
  // Keeps the fixture from writing out the roughly 4 GB that the two factors describe.
  fixture.write_skipped_section = false;
  const Loaded loaded = load(fixture);
  EXPECT_EQ(loaded.result, kAreaCountMismatch);
}

// 31 is the last slot of the address table and 32 the first index beyond it; 255 is the largest
// value a byte can hold.
TEST(FastEchoLoader, AreaAddressOutsideTheTableIsZero) {
  FastEchoImage image{};
  image.akas[31] = FeAka{1, 2, 3, 4};
  FeArea area{};
  area.aka_index = 31;
  EXPECT_EQ(aka_of_area(image, area).point, 4);
  area.aka_index = 32;
  EXPECT_EQ(aka_of_area(image, area).zone, 0);
  area.aka_index = 255;
  EXPECT_EQ(aka_of_area(image, area).node, 0);
}

// FastEcho's origin lines: a type-8 block is read by its own size, so the
// block behind it (here an address block) is always found.
struct OriginCase {
  const char* what;
  std::string description;
  std::vector<std::string> slots;  // the table from slot 0; the rest empty
  std::uint16_t zone_behind;       // of the address block behind, 0: none
};

class OriginBlock : public ::testing::TestWithParam<OriginCase> {};

TEST_P(OriginBlock, FillsTheTableAndFindsTheNextBlock) {
  const OriginCase& c = GetParam();
  const Loaded loaded = load(testing::parse_fastecho_description(c.description));
  ASSERT_EQ(loaded.result, kImageLoaded) << c.what << ": " << loaded.errors;
  // Goes through the whole table and not just the expected lines, so a line stored in a slot too
  // many is caught as well.
  for (std::size_t slot = 0; slot < kOriginCapacity; ++slot) {
    const std::string expected = slot < c.slots.size() ? c.slots[slot] : "";
    EXPECT_EQ(loaded.image->origins[slot].text, expected) << c.what << ", slot " << slot;
  }
  EXPECT_EQ(loaded.image->akas[0].zone, c.zone_behind) << c.what;
}

std::string origin_lines(int count) {
  std::string lines = "origins\n";
  for (int i = 1; i <= count; ++i) lines += "origin \"Line " + std::to_string(i) + "\"\n";
  return lines;
}

std::vector<std::string> numbered_lines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i));
  return lines;
}

// Zone 7 marks the block behind: it reaches akas[0] only if the walk left the origin block at
// exactly the right byte.
const char kAkaBehind[] = "akas\naka 7:1/1\n";

// The loader takes the smaller of the header's count and size / 62, then skips what is left of the
// block. With pad=10 two lines give 134 bytes: 2 records are read and 10 bytes skipped. A header
// count of 1 over three lines reads 62 bytes and skips 124. The truncated file ends 30 bytes into
// the third record, so two lines are kept and the walk stops before any address block, which
// leaves zone 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OriginBlock,
    ::testing::Values(
        OriginCase{"no type-8 block", kAkaBehind, {}, 7},
        OriginCase{"three lines", origin_lines(3) + kAkaBehind, numbered_lines(3), 7},
        OriginCase{"an empty line among them",
                   "origins\norigin \"One\"\norigin \"\"\norigin \"Three\"\n" +
                       std::string(kAkaBehind),
                   {"One", "", "Three"}, 7},
        OriginCase{"a second block reads over the first from slot 0",
                   origin_lines(3) + "origins\norigin \"Again\"\n" + kAkaBehind,
                   {"Again", "Line 2", "Line 3"}, 7},
        OriginCase{"a size that is no multiple of 62",
                   "origins pad=10\norigin \"One\"\norigin \"Two\"\n" +
                       std::string(kAkaBehind),
                   {"One", "Two"}, 7},
        OriginCase{"a header count above the table's 20",
                   origin_lines(25) + kAkaBehind, numbered_lines(20), 7},
        OriginCase{"a header count below the block's records",
                   "header origin_count=1\n" + origin_lines(3) + kAkaBehind,
                   numbered_lines(1), 7},
        OriginCase{"a header count above the block's records",
                   "header origin_count=9\n" + origin_lines(2) + kAkaBehind,
                   numbered_lines(2), 7},
        OriginCase{"a block cut by the end of the file keeps its whole records",
                   "header areacnt=0 origin_count=3 extension_size=1000\n" +
                       origin_lines(3) + "truncate " +
                       std::to_string(4644 + 6 + 2 * 62 + 30) + "\n",
                   numbered_lines(2), 0},
        OriginCase{"a line of 62 characters without NUL",
                   "origins\norigin \"" + std::string(62, 'x') + "\"\n" + kAkaBehind,
                   {std::string(62, 'x')}, 7}));

TEST(FastEchoLoader, AnAreaChoosesItsOriginLineByFiveBits) {
  const Loaded loaded = load(testing::parse_fastecho_description(
      "origins\norigin \"Zero\"\norigin \"\"\norigin \"Two\"\n"
      "area A origin=2\narea B origin=0xE2\narea C origin=1\narea D origin=19\n"
      "area E origin=20\narea F origin=31\n"));
  ASSERT_EQ(loaded.result, kImageLoaded) << loaded.errors;
  const FastEchoImage& image = *loaded.image;
  EXPECT_EQ(image.areas[1].origin_index, 2) << "the upper three bits are not the number";
  EXPECT_STREQ(fastecho_origin_of_area(image, image.areas[0]), "Two");
  EXPECT_STREQ(fastecho_origin_of_area(image, image.areas[1]), "Two");
  // Areas C to F: 1 is an empty line, 19 the table's last slot and unfilled, 20 and 31 lie beyond
  // its 20 slots. All four give a null pointer and not an empty text.
  for (std::size_t none = 2; none < 6; ++none) {
    EXPECT_EQ(fastecho_origin_of_area(image, image.areas[none]), nullptr)
        << image.areas[none].name << ": an empty slot or a number beyond the table";
  }
  // Decoding keeps a number beyond the table as it is; the range is checked when the line is
  // looked up.
  EXPECT_EQ(image.areas[5].origin_index, 31);
}

}  // namespace
}  // namespace tolvane::fastecho
