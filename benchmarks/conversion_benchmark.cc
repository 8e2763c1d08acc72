// The largest input the format allows: 4096 areas over 32 groups, 32
// addresses. Measures loading fastecho.cfg and writing every division.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_loader.h"
#include "support/fastecho_fixture.h"
#include "support/memory_file.h"
#include "writer/division.h"

namespace {

using namespace tolvane;

// Spreads the 4096 areas evenly by remainder, which puts 128 in each of the 32 groups; the names,
// paths and descriptions differ by their number.
std::string largest_fastecho_cfg() {
  testing::FastEchoFixture fixture;
  testing::FixtureBlock akas = testing::aka_block({});
  for (std::uint16_t i = 0; i < 32; ++i) akas.akas.push_back({2, 240, i, i});
  testing::FixtureBlock names = testing::group_name_block({});
  for (int i = 0; i < 32; ++i) names.group_names.push_back("Group " + std::to_string(i));
  fixture.blocks = {akas, names};
  for (int i = 0; i < 4096; ++i) {
    testing::FixtureArea area;
    area.name = "FIDO.AREA.NUMBER." + std::to_string(i);
    area.group_index = static_cast<std::uint8_t>(i % 32);
    // Base and group both follow the parity of i, so a group holds areas of one base: group 0 has
    // base 1, group 1 has base 2.
    area.base = static_cast<std::uint8_t>(1 + i % 2);
    // 3 and 32 share no factor, so each group gets all three kinds: areas 0, 32 and 64 of group 0
    // have kinds 0, 2 and 1.
    area.kind = static_cast<std::uint8_t>(i % 3);
    area.aka_index = static_cast<std::uint8_t>(i % 32);
    area.path = "D:\\MAX\\MSG\\AREA" + std::to_string(i);
    area.desc = "Description of area " + std::to_string(i);
    fixture.areas.push_back(area);
  }
  return testing::build_fastecho_cfg(fixture);
}

// Counts the bytes and drops the text, so the timing holds no cost of storing output.
class NullSink : public platform::TextSink {
 public:
  void write(std::string_view text) override { bytes += text.size(); }
  std::size_t bytes = 0;
};

void BM_LoadLargestImage(benchmark::State& state) {
  const std::string bytes = largest_fastecho_cfg();
  auto image = std::make_unique<fastecho::FastEchoImage>();
  testing::StringSink errors;
  for (auto _ : state) {
    // A new file for each pass, so that reading starts at the first byte; the image is allocated
    // once, outside the timing.
    testing::MemoryInputFile file(bytes);
    benchmark::DoNotOptimize(fastecho::read_fastecho_image(file, *image, errors));
  }
}
BENCHMARK(BM_LoadLargestImage);

void BM_WriteEveryDivision(benchmark::State& state) {
  const std::string bytes = largest_fastecho_cfg();
  auto image = std::make_unique<fastecho::FastEchoImage>();
  testing::StringSink errors;
  testing::MemoryInputFile file(bytes);
  // Loaded before the loop, so only the writing is timed.
  fastecho::read_fastecho_image(file, *image, errors);
  config::GlobalSettings globals{};
  std::strcpy(globals.origin, "Benchmark BBS");
  config::GroupSettings group{};
  std::strcpy(group.acs, "Normal");
  std::strcpy(group.areadesc, "4 Fido:");
  std::strcpy(group.take[0], "% imported");
  NullSink file_sink, trace;
  for (auto _ : state) {
    // One iteration is all 32 groups; letter is a group index from 0, not a character.
    for (std::uint8_t letter = 0; letter < 32; ++letter) {
      group.group_index = letter;
      writer::write_division(group, globals, *image, file_sink, trace);
    }
  }
  // The sink's count runs on over all iterations, the total this call expects; trace output is not
  // in it.
  state.SetBytesProcessed(static_cast<std::int64_t>(file_sink.bytes));
}
BENCHMARK(BM_WriteEveryDivision);

}  // namespace

BENCHMARK_MAIN();
