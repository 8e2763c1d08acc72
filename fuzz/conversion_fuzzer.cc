// libFuzzer harness: the first byte chooses whether the rest is taken as
// fastecho.cfg (with a fixed tolvane.cfg) or as tolvane.cfg (with a fixed
// fastecho.cfg); either way both passes and the writer run to the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "config/global_settings.h"
#include "config/group_reader.h"
#include "fastecho/fastecho_loader.h"
#include "support/fastecho_fixture.h"
#include "support/memory_file.h"
#include "writer/banner.h"
#include "writer/division.h"

namespace {

using namespace tolvane;

const char kFixedConfig[] =
    "ORIGIN Fuzz BBS\nFEPATH x\n"
    "group A, 0, one line\n"
    "fegroup B\nstrip #\nnumlen 3\nareadesc 4 Text\nareaacs %r\n"
    "local pub attach\nnetmail pvt\nechomail alias\ntake % t\nend fegroup\n"
    "fegroup C\nname Some Name\nhighbit no\nreadonly\nend fegroup\n";

std::string fixed_fastecho() {
  testing::FastEchoFixture fixture;
  fixture.blocks = {testing::FixtureBlock{7, {}, {{2, 240, 100, 0}, {2, 240, 100, 5}}, {}, 0},
                    testing::FixtureBlock{12, {}, {}, {"Alpha", "Beta Group", "Gamma"}, 0}};
  for (int i = 0; i < 12; ++i) {
    testing::FixtureArea area;
    area.name = "AREA." + std::to_string(i);
    area.group_index = static_cast<std::uint8_t>(i % 4);
    area.base = static_cast<std::uint8_t>(i % 8);
    area.kind = static_cast<std::uint8_t>(i % 4);
    area.aka_index = static_cast<std::uint8_t>(i * 7);
    fixture.areas.push_back(area);
  }
  return testing::build_fastecho_cfg(fixture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  static const std::string kFixedFastEcho = fixed_fastecho();
  const bool fuzz_fastecho = (data[0] & 1) == 0;

  testing::MemoryInputFile fastecho_file(fuzz_fastecho ? rest : kFixedFastEcho);
  testing::MemoryInputFile config_file(fuzz_fastecho ? std::string(kFixedConfig) : rest);
  testing::StringSink out, err, area_file;
  platform::Console console{out, err};

  auto image = std::make_unique<fastecho::FastEchoImage>();
  if (fastecho::read_fastecho_image(fastecho_file, *image, err) != 0) return 0;
  platform::LineReader config(config_file);
  config::GlobalSettings globals{};
  if (config::read_global_settings(config, globals, console) != 0) return 0;
  if (!config.rewind()) return 0;
  writer::write_banner(area_file);
  config::GroupSettings group{};
  for (;;) {
    config::clear_group_settings(group);
    if (config::read_group_block(config, group) != config::kGroupRead) break;
    writer::write_division(group, globals, *image, area_file, out);
  }
  return 0;
}
