#include "fastecho/fastecho_loader.h"

#include <algorithm>

#include "fastecho/little_endian.h"

namespace tolvane::fastecho {
namespace {

// Reads count records of RecordSize bytes; the first Capacity of them fill
// table, the rest are read past. False when the file ends first.
template <std::size_t RecordSize, typename Record, std::size_t Capacity,
          typename Decode>
bool read_block_records(platform::InputFile& file, std::size_t count,
                        Record (&table)[Capacity], Decode decode) {
  unsigned char bytes[255 * RecordSize];
  const std::size_t got = file.read(bytes, count * RecordSize);
  const std::size_t whole = got / RecordSize;
  for (std::size_t i = 0; i < whole && i < Capacity; ++i) {
    table[i] = decode(bytes + i * RecordSize);
  }
  return whole == count;
}

// Origin lines are read by the block's own size, unlike addresses and group
// names, so the next block follows the block whatever the header's count.
bool read_origin_block(platform::InputFile& file, const FeExtHeader& block,
                       FastEchoImage& image) {
  const std::size_t count =
      std::min<std::size_t>(image.header.origin_count, block.size / kFeOriginSize);
  if (!read_block_records<kFeOriginSize>(file, count, image.origins, decode_fe_origin)) {
    return false;
  }
  return file.seek_forward(block.size - count * kFeOriginSize);
}

bool read_extension_block(platform::InputFile& file, const FeExtHeader& block,
                          FastEchoImage& image) {
  switch (block.type) {
    case kOriginBlockType:
      return read_origin_block(file, block, image);
    case kGroupNameBlockType:
      return read_block_records<kFeGroupNameSize>(
          file, image.header.group_name_count, image.group_names,
          decode_fe_group_name);
    case kAkaBlockType:
      return read_block_records<kFeAkaSize>(file, image.header.aka_count,
                                            image.akas, decode_fe_aka);
    default:
      return file.seek_forward(block.size);
  }
}

// Fills the address, group-name and origin tables. A file that ends inside
// the area only ends the walk early; a read that fails is the caller's to
// tell (the file's failed()).
void walk_extension_area(platform::InputFile& file, FastEchoImage& image) {
  std::uint64_t walked = 0;
  while (walked < image.header.extension_size) {
    unsigned char raw[kFeExtHeaderSize];
    if (file.read(raw, sizeof raw) != sizeof raw) return;
    const FeExtHeader block = decode_fe_ext_header(raw);
    if (!read_extension_block(file, block, image)) return;
    walked += std::uint64_t{block.size} + kFeExtHeaderSize;
  }
}

std::uint64_t area_section_offset(const FeHeader& header) {
  return kFeHeaderSize + std::uint64_t{header.extension_size} +
         std::uint64_t{header.skip_factor_a} * header.skip_factor_b;
}

// Decodes the records through a small buffer, so the table is the only
// copy of the area section in memory.
std::size_t read_area_records(platform::InputFile& file, FastEchoImage& image,
                              AreaRecords what) {
  constexpr std::size_t kChunkRecords = 128;
  unsigned char bytes[kChunkRecords * kFeAreaSize];
  std::size_t records = 0;
  while (records < kAreaCapacity) {
    const std::size_t wanted =
        std::min(kChunkRecords, kAreaCapacity - records) * kFeAreaSize;
    const std::size_t got = file.read(bytes, wanted);
    if (what == AreaRecords::kCounted) {
      records += got / kFeAreaSize;
    } else {
      for (std::size_t at = 0; at + kFeAreaSize <= got; at += kFeAreaSize) {
        image.areas[records++] = decode_fe_area(bytes + at);
      }
    }
    if (got < wanted) break;
  }
  return records;
}

int fail(platform::TextSink& errors, const char* message, int result) {
  errors.write(message);
  return result;
}

}  // namespace

int read_fastecho_image(platform::InputFile& file, FastEchoImage& image,
                        platform::TextSink& errors, AreaRecords records) {
  unsigned char version[2];
  if (file.read(version, sizeof version) != sizeof version) {
    return fail(errors, "Error reading fastecho.cfg\n", kReadFailed);
  }
  if (read_u16(version) != kSupportedVersion) {
    return fail(errors, "Error - incompatible Fastecho version\n",
                kIncompatibleVersion);
  }
  if (!file.seek_to(0)) {
    return fail(errors, "Error during seeking to the start of fastecho.cfg\n",
                kSeekToStartFailed);
  }
  unsigned char header[kFeHeaderSize];
  if (file.read(header, sizeof header) != sizeof header) {
    return fail(errors, "Error reading fastecho.cfg\n", kReadFailed);
  }
  image.header = decode_fe_header(header);
  if (image.header.version != kSupportedVersion) {
    return fail(errors, "Error - logic error in head of pgmr\n",
                kHeaderLogicError);
  }
  walk_extension_area(file, image);
  // A failed read is no end of the file: the tables would be half filled.
  if (file.failed()) return fail(errors, "Error reading fastecho.cfg\n", kReadFailed);
  if (!file.seek_to(area_section_offset(image.header))) {
    return fail(errors, "Error during seeking to AreaCFG in fastecho.cfg\n",
                kSeekToAreasFailed);
  }
  const std::size_t area_records = read_area_records(file, image, records);
  if (file.failed()) return fail(errors, "Error reading fastecho.cfg\n", kReadFailed);
  if (area_records != image.header.AreaCnt) {
    return fail(errors, " Error - mismatch in AreaCnt", kAreaCountMismatch);
  }
  return kImageLoaded;
}

int load_fastecho_image(platform::FileSystem& files, const std::string& path,
                        FastEchoImage& image, platform::TextSink& errors,
                        AreaRecords records, bool* read_failed) {
  std::unique_ptr<platform::InputFile> file = files.open_input(path);
  if (!file) return fail(errors, "Error opening fastecho.cfg\n", kOpenFailed);
  const int result = read_fastecho_image(*file, image, errors, records);
  if (read_failed != nullptr) *read_failed = file->failed();
  return result;
}

}  // namespace tolvane::fastecho
