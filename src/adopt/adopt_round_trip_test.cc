// Random configurations of every setting tolvane.cfg has, on FastEcho
// images of the forms sysops keep: each file tolvane writes comes back
// from --adopt byte for byte, with nothing left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "adopt/adopt.h"
#include "core/composition.h"
#include "config/area_block.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_loader.h"
#include "maximus/ctl_reader.h"
#include "maximus/compiled_area.h"
#include "platform/console.h"
#include "platform/text_sink.h"
#include "support/memory_file.h"
#include "varied_fastecho.h"

namespace tolvane::adopt {
namespace {

using testing::Draw;

std::unique_ptr<fastecho::FastEchoImage> image_of(std::uint32_t seed) {
  testing::MemoryInputFile file(testing::build_fastecho_cfg(testing::varied_fastecho(seed)));
  platform::StringSink errors;
  auto image = std::make_unique<fastecho::FastEchoImage>();
  if (fastecho::read_fastecho_image(file, *image, errors) != 0) return nullptr;
  return image;
}

const char* const kAccessRules[] = {"Normal", "Sysop", "Normal/1", "10", "Disgrace", "Name x"};
const char* const kAreaAccess[] = {"%r", "%w", "%R", "Sysop", "Normal", "%r/1", "Extra"};
const char* const kAreaDesc[] = {"1", "2", "3", "4", "1 Fixed text", "2 Net:", "3 %ido:",
                                 "4 L:", "3 Semi; x"};
const char* const kFlags[] = {"pub", "pvt", "alias", "realname", "attach", "pub pvt",
                              "pvt alias", "pub attach"};
const char* const kTakes[] = {"Renum Max 100",        "Renum Days 30",
                              "Override Read Sysop",  "% a comment",
                              "; another",            "MenuName EchoMenu",
                              "Barricade bar.txt",    "Renum Max       100",
                              "Origin 1:1/1 1:1/1 Later", "Style Pvt"};
const char* const kOrigins[] = {"My BBS", "Board; of 100%", "x", "CR\rinside", "Ctrl\x1aZ"};
const char* const kOwnDescs[] = {"Own text", "Semi; colon", "100% own", "CR\rinside", ""};
const char* const kStrips[] = {"FIDO.", "LOCAL.", "#", "FIDO_", "Chat.", "MY ", "#100%"};
const char* const kPathmaps[] = {
    "PATHMAP C:\\MAX /srv/max", "PATHMAP c:\\max\\msg /m", "PATHMAP \\\\nas\\max /nas",
    "PATHMAP D:\\ \"/d d\"", "PATHMAP E:\\100% /e", "PATHMAP C:\\ /c", "PATHMAP /srv/msg /unix"};

std::string group_tag(std::uint32_t group) {
  return std::string(1, config::group_tag_of_index(static_cast<int>(group)));
}

// Whether the Path lines of a group's areas tell them without a Tag: none
// is empty.
bool paths_tell(const fastecho::FastEchoImage& image, std::uint32_t group) {
  for (std::size_t i = 0; i < fastecho::loaded_area_count(image); ++i) {
    if (image.areas[i].group_index == group && image.areas[i].path[0] == '\0') return false;
  }
  return true;
}

// A take line an entry without its own Origin line would read as one.
bool gives_origin(const char* take) { return std::string(take).rfind("Origin", 0) == 0; }

// sample draws the settings of Maximus's own style (no Tag, no Origin
// line, neither name word) from a stream of its own, which leaves the
// other draws of a seed as they were. Areas go without a Tag only where
// their paths tell them, and without an Origin line only where no take
// line is one.
std::string random_config(Draw& draw, Draw& sample, const fastecho::FastEchoImage& image) {
  std::string config = "FEPATH fe\nMAXPATH max\n";
  const bool origin_lines_left_out = sample.chance(3);
  if (draw.chance(2)) config += "ORIGIN " + std::string(draw.one_of(kOrigins)) + "\n";
  if (draw.chance(4)) config += draw.chance(2) ? "FEORIGIN yes\n" : "FEORIGIN no\n";
  for (std::uint32_t p = draw.below(3); p > 0; --p) {
    config += std::string(draw.one_of(kPathmaps)) + "\n";
  }
  // Groups that hold areas, mostly; now and then one twice or none.
  const std::uint32_t definitions = 1 + draw.below(4);
  for (std::uint32_t d = 0; d < definitions; ++d) {
    const auto areas = static_cast<std::uint32_t>(fastecho::loaded_area_count(image));
    const std::uint32_t pick = draw.below(areas + 2);
    const std::uint32_t group = pick < fastecho::loaded_area_count(image)
                                    ? image.areas[pick].group_index % 32
                                    : draw.below(32);
    if (draw.chance(4)) {
      config += "group " + group_tag(group) + ", " + draw.one_of(kAccessRules) +
                (draw.chance(3) ? " " : "") + ", Description " + std::to_string(d) + "\n";
      continue;
    }
    config += "fegroup " + group_tag(group) + "\n";
    if (draw.chance(3)) config += std::string("acs ") + draw.one_of(kAccessRules) + "\n";
    if (draw.chance(3)) config += "name Name" + std::to_string(d) + "\n";
    if (draw.chance(3)) config += "desc Division " + std::to_string(d) + "\n";
    if (draw.chance(3)) {
      config += std::string("strip ") + draw.one_of(kStrips) + "\n";
      if (draw.chance(2)) config += "numlen " + std::to_string(draw.below(5)) + "\n";
    }
    if (draw.chance(4)) config += draw.chance(2) ? "highbit yes\n" : "highbit no\n";
    if (draw.chance(3)) config += std::string("areaacs ") + draw.one_of(kAreaAccess) + "\n";
    if (draw.chance(6)) config += "readonly\n";
    if (draw.chance(3)) config += std::string("areadesc ") + draw.one_of(kAreaDesc) + "\n";
    for (const char* kind : {"local", "netmail", "echomail"}) {
      if (draw.chance(4)) {
        const std::string flags = draw.one_of(kFlags);
        const bool named = flags.find("alias") != std::string::npos ||
                           flags.find("realname") != std::string::npos;
        config += std::string(kind) + " " + flags +
                  (!named && sample.chance(2) ? " username" : "") + "\n";
      } else if (sample.chance(5)) {
        config += std::string(kind) + " username\n";
      }
    }
    if (paths_tell(image, group) && sample.chance(5)) config += "notag\n";
    if (origin_lines_left_out && sample.chance(3)) config += "noorigin\n";
    if (draw.chance(4)) config += std::string("origin ") + draw.one_of(kOrigins) + "\n";
    if (draw.chance(5)) config += draw.chance(2) ? "feorigin yes\n" : "feorigin no\n";
    if (draw.chance(6)) config += "division no\n";
    for (std::uint32_t t = draw.chance(3) ? draw.below(4) : 0; t > 0; --t) {
      const char* take = draw.one_of(kTakes);
      if (!(origin_lines_left_out && gives_origin(take))) config += std::string("take ") + take + "\n";
    }
    config += "end fegroup\n";
    if (draw.chance(6)) config += "INCLUDE extra" + std::to_string(d) + ".ctl\n";
  }
  // Areas of their own, by FastEcho's tags: of a tag FastEcho has once, in
  // a group one definition writes (an area written twice keeps its block
  // only where one block serves every entry of it, which a random file
  // seldom gives).
  const auto count = static_cast<std::uint32_t>(fastecho::loaded_area_count(image));
  for (std::uint32_t b = count == 0 ? 0 : draw.below(4); b > 0; --b) {
    const fastecho::FeArea& area = image.areas[draw.below(count)];
    const std::string tag = area.name;
    const std::string key = config::area_tag_key(tag);
    const auto same_tag = [&key](const fastecho::FeArea& other) {
      return config::area_tag_key(other.name) == key;
    };
    const std::string group = group_tag(area.group_index % 32);
    const auto defined = [&config](const std::string& words) {
      std::size_t times = 0;
      for (std::size_t at = config.find(words); at != std::string::npos;
           at = config.find(words, at + 1)) {
        times += at == 0 || config[at - 1] == '\n' ? 1 : 0;
      }
      return times;
    };
    if (std::count_if(image.areas, image.areas + count, same_tag) != 1 ||
        defined("fegroup " + group + "\n") + defined("group " + group + ",") != 1) {
      continue;
    }
    config += "area " + tag + "\n";
    if (draw.chance(3)) config += "  name Own" + std::to_string(b) + "\n";
    if (draw.chance(3)) config += std::string("  acs ") + draw.one_of(kAccessRules) + "\n";
    if (draw.chance(3)) config += std::string("  desc ") + draw.one_of(kOwnDescs) + "\n";
    if (draw.chance(4)) config += std::string("  origin ") + draw.one_of(kOrigins) + "\n";
    if (draw.chance(4)) config += std::string("  flags ") + draw.one_of(kFlags) + "\n";
    if (draw.chance(4)) config += draw.chance(2) ? "  highbit yes\n" : "  highbit no\n";
    if (draw.chance(5)) config += draw.chance(2) ? "  readonly\n" : "  readonly no\n";
    if (sample.chance(5)) {
      config += area.path[0] != '\0' && sample.chance(2) ? "  notag\n" : "  notag no\n";
    }
    if (origin_lines_left_out && sample.chance(5)) {
      config += sample.chance(2) ? "  noorigin\n" : "  noorigin no\n";
    }
    for (std::uint32_t t = draw.chance(3) ? draw.below(3) : 0; t > 0; --t) {
      const char* take = draw.one_of(kTakes);
      if (!(origin_lines_left_out && gives_origin(take))) config += std::string("  take ") + take + "\n";
    }
    if (draw.chance(8)) config += "  leave\n";
    config += "end area\n";
  }
  return config;
}

bool compose(const std::string& config, const fastecho::FastEchoImage& image, std::string& ctl) {
  core::Composition composition;
  platform::StringSink quiet;
  platform::Console console{quiet, quiet};
  if (core::compose_text("tolvane.cfg", config, std::make_unique<fastecho::FastEchoImage>(image),
                          "fe/fastecho.cfg", console, composition) != 0) {
    return false;
  }
  ctl = composition.msgarea_ctl;
  return true;
}

// A division without areas adopts as a definition that writes none.
bool has_empty_division(const std::string& ctl) {
  return ctl.find("\n\nMsgDivisionEnd") != std::string::npos &&
         ctl.find("MsgDivisionBegin", 0) != std::string::npos &&
         [&ctl] {
           for (std::size_t at = ctl.find("MsgDivisionBegin"); at != std::string::npos;
                at = ctl.find("MsgDivisionBegin", at + 1)) {
             const std::size_t end = ctl.find("MsgDivisionEnd", at);
             if (ctl.find("MsgArea ", at) > end) return true;
           }
           return false;
         }();
}

// The first line where two files differ, for the report.
std::string first_difference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "";
  const std::size_t start = a.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = start == std::string::npos ? 0 : start + 1;
  const int line = 1 + static_cast<int>(std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(from), '\n'));
  return ", from line " + std::to_string(line) + ": '" + a.substr(from, a.find('\n', from) - from) +
         "' against '" + b.substr(from, b.find('\n', from) - from) + "'";
}

// A random configuration and the file tolvane writes from it, where it
// writes one whole (no empty division, no text ending in CR).
struct Written {
  std::unique_ptr<fastecho::FastEchoImage> image;
  std::string config, ctl;
};

bool written_file(std::uint32_t seed, Written& written) {
  written.image = image_of(seed);
  if (!written.image) {
    ADD_FAILURE() << "no FastEcho image for seed " << seed;
    return false;
  }
  Draw draw(seed * 2246822519u + 7);
  Draw sample(seed * 2654435761u + 11);
  written.config = random_config(draw, sample, *written.image);
  return compose(written.config, *written.image, written.ctl) && !has_empty_division(written.ctl) &&
         written.ctl.find("\r\n") == std::string::npos;
}

AdoptResult adopted(const std::string& ctl, const fastecho::FastEchoImage& image) {
  AdoptRequest request;
  request.ctl_path = request.ctl_shown = "max/msgarea.ctl";
  request.fastecho_path = "fe/fastecho.cfg";
  return propose(maximus::read_ctl_outline(std::string(ctl)),
                 std::make_unique<fastecho::FastEchoImage>(image), request);
}

// The random files of seeds 1 to seeds that tolvane writes whole, each
// given to check, which says what fails, or nothing.
struct Tally {
  int tried = 0, failed = 0, left_over = 0;
  std::string report;  // of the first ten that fail
};
using Check = std::function<std::string(std::uint32_t seed, const Written&, Tally&)>;
Tally over_seeds(const std::vector<std::uint32_t>& seeds, const Check& check) {
  Tally tally;
  for (const std::uint32_t seed : seeds) {
    Written written;
    if (!written_file(seed, written)) continue;
    ++tally.tried;
    const std::string failure = check(seed, written, tally);
    if (!failure.empty() && ++tally.failed <= 10) tally.report += failure;
  }
  return tally;
}

Tally over_written_files(std::uint32_t seeds, const Check& check) {
  std::vector<std::uint32_t> all(seeds);
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) all[seed - 1] = seed;
  return over_seeds(all, check);
}

std::string failure_report(const std::string& what, std::uint32_t seed, const std::string& config,
                           const AdoptResult& result) {
  return "seed " + std::to_string(seed) + what + "\n--- tolvane.cfg\n" + config +
         "--- proposal\n" +
         result.config.substr(0, result.config.find("\n; FastEcho groups whose")) + "\n";
}

std::string comes_back_whole(std::uint32_t seed, const Written& written, Tally&) {
  const AdoptResult result = adopted(written.ctl, *written.image);
  std::string again;
  const bool whole = compose(result.config, *written.image, again) && again == written.ctl;
  if (result.left_over == 0 && whole) return std::string();
  return failure_report((whole ? " (whole)" : " (other bytes)") +
                            first_difference(written.ctl, again),
                        seed, written.config, result);
}

TEST(AdoptRoundTrip, RandomConfigurationsComeBackWhole) {
  const Tally tally = over_written_files(2000, comes_back_whole);
  EXPECT_EQ(tally.failed, 0) << tally.failed << " of " << tally.tried << "\n" << tally.report;
  EXPECT_GT(tally.tried, 1500);
}

// Seeds past those above that once came back otherwise, each with the
// fault it showed.
struct FaultSeed {
  std::uint32_t seed;
  const char* fault;
};

class AdoptRoundTripSeed : public ::testing::TestWithParam<FaultSeed> {};

TEST_P(AdoptRoundTripSeed, ComesBackWhole) {
  const Tally tally = over_seeds({GetParam().seed}, comes_back_whole);
  EXPECT_EQ(tally.tried, 1);
  EXPECT_EQ(tally.failed, 0) << GetParam().fault << "\n" << tally.report;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AdoptRoundTripSeed,
    ::testing::Values(
        // A one-line definition whose access rule ends in a blank: the first
        // area's areadesc, areaacs or origin took it out of the one-line
        // form, which lost the blank, and Maximus stores the division alike,
        // so nothing was left over.
        FaultSeed{4865, "the blank of a one-line rule, beside areaacs"},
        FaultSeed{11744, "the blank of a one-line rule, beside areadesc"},
        FaultSeed{17038, "the blank of a one-line rule, beside a desc of the first area"},
        // The first area's own flags, which its block gives, taken for the
        // group's where the other area's tag (a run of blanks in it) no
        // block can name: left over.
        FaultSeed{11495, "flags of an area a block names, taken for its group's"}));

// Every occurrence of from in text replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A file tolvane wrote as a sysop keeps it in Maximus's own style, which
// the compiler stores alike: statement names in other letter case and
// synonyms, tabs, Style words in another order, a short End, addresses with
// ".0" and "@fidonet", a comment in front and one in every area.
std::string in_maximus_style(const std::string& ctl) {
  std::string kept = "% kept by hand\n" + ctl;
  for (const auto& [from, to] : {std::pair<const char*, const char*>{"\nTag     ", "\ntag\t"},
                                 {"\nDesc    ", "\nDescription "},
                                 {"\nACS     ", "\n  acs "},
                                 {"\nOrigin  ", "\nOrigin\t"},
                                 {"\nEnd MsgArea\n", "\nend\n"},
                                 {"\nMsgArea ", "\nmsgarea "},
                                 {"\nStyle   Squish ", "\nStyle Squish\t"},
                                 {"2:240/100 2:240/100 ", "2:240/100.0 2:240/100@fidonet "},
                                 {"\nStyle   Squish Echo Pub RealName ", "\nSTYLE RealName Pub Echo Squish "},
                                 {"\nStyle   *.MSG Local  Pvt Pub ", "\nStyle Pub *.msg Pvt Local "},
                                 {"\nPath    ", "\nPath\t "},
                                 {"\ntag\t", "\n\n; a note\ntag\t"}}) {
    kept = replaced(kept, from, to);
  }
  return kept;
}

// What Maximus's compiler stores of a file, as one text to compare: each
// division's full name (letter case aside) and fields, each area's name
// and every value compile_area keeps, in the file's order. Judged by the
// model itself, not by the comparison --adopt is tuned against.
std::string stored_of(const std::string& text) {
  const maximus::CtlFile file = maximus::read_ctl(text);
  std::string stored;
  for (std::size_t d = 0; d < file.divisions.size(); ++d) {
    const maximus::CtlDivision& division = file.divisions[d];
    if (d > 0) {
      stored += "division " + maximus::upper_case(maximus::full_name(file, d)) + "|" +
                division.fields.access + "|" + division.fields.display + "|" +
                division.fields.desc + "\n";
    }
    for (const maximus::CtlArea& area : division.areas) {
      const maximus::CompiledArea compiled = maximus::compile_area(area, maximus::Host::kUnix);
      stored += " area " + maximus::upper_case(area.name) + "\n";
      for (std::size_t slot = 0; slot < maximus::kSlotCount; ++slot) {
        const maximus::StoredValue& value = compiled.slots[slot];
        stored += "  " + std::to_string(slot) + "=" +
                  (value.given ? value.value
                               : maximus::default_value(static_cast<maximus::Slot>(slot))) +
                  "\n";
      }
      for (const maximus::StoredValue& line : compiled.overrides) {
        stored += "  override " + line.value + "\n";
      }
    }
  }
  return stored;
}

// Whether the first run of a proposal, as printed, writes a file Maximus
// stores as old; nothing where it does not convert.
std::optional<bool> first_run_stores_alike(const AdoptResult& result, const std::string& old,
                                           const fastecho::FastEchoImage& image) {
  core::Composition composition;
  platform::StringSink quiet;
  platform::Console console{quiet, quiet};
  if (core::compose_text("tolvane.cfg", result.config,
                          std::make_unique<fastecho::FastEchoImage>(image), "fe/fastecho.cfg",
                          console, composition) != 0) {
    return std::nullopt;
  }
  return stored_of(composition.msgarea_ctl) == stored_of(old);
}

// The proposal leaves nothing over, and what it prints writes a file stored
// as the old one.
TEST(AdoptRoundTrip, RandomFilesKeptInMaximusStyleAdoptWhole) {
  const Tally tally = over_written_files(500, [](std::uint32_t seed, const Written& written,
                                                 Tally&) {
    const std::string kept = in_maximus_style(written.ctl);
    const AdoptResult result = adopted(kept, *written.image);
    const std::optional<bool> alike = first_run_stores_alike(result, kept, *written.image);
    if (result.left_over == 0 && alike == true) return std::string();
    return failure_report(alike ? " (stored otherwise)" : " (does not convert)", seed,
                          written.config, result);
  });
  EXPECT_EQ(tally.failed, 0) << tally.failed << " of " << tally.tried << "\n" << tally.report;
  EXPECT_GT(tally.tried, 350);
}

// The same with what a definition does not give (a later ACS on the first
// area, a Renum on every third, which area blocks may give) and what no
// tolvane.cfg gives (a Path of its own on the last area): --adopt says
// nothing is left over exactly where its first run changes nothing.
TEST(AdoptRoundTrip, RandomFilesChangedByHandNameExactlyTheirLeftovers) {
  const Tally tally = over_written_files(500, [](std::uint32_t seed, const Written& written,
                                                 Tally& counts) {
    std::string kept = in_maximus_style(written.ctl);
    const std::size_t acs = kept.find("\n  acs ");
    if (acs != std::string::npos) kept.insert(kept.find('\n', acs + 1) + 1, "  acs Hidden\n");
    int entries = 0;
    for (std::size_t at = kept.find("\nend\n"); at != std::string::npos;
         at = kept.find("\nend\n", at + 20)) {
      if (++entries % 3 == 0) kept.insert(at + 1, "Renum Max 100\n");
    }
    const std::size_t last = kept.rfind("\nend\n");
    if (last != std::string::npos) kept.insert(last + 1, "Path\t/elsewhere/last\n");
    const AdoptResult result = adopted(kept, *written.image);
    const std::optional<bool> alike = first_run_stores_alike(result, kept, *written.image);
    counts.left_over += result.left_over > 0 ? 1 : 0;
    if (alike && (result.left_over == 0) == *alike) return std::string();
    return failure_report(!alike ? " (does not convert)"
                                 : *alike ? " (stored alike, yet left over)"
                                          : " (stored otherwise, yet nothing left over)",
                          seed, written.config, result);
  });
  EXPECT_EQ(tally.failed, 0) << tally.failed << " of " << tally.tried << "\n" << tally.report;
  EXPECT_GT(tally.left_over, tally.tried / 2) << "most files keep something no tolvane.cfg gives";
}

}  // namespace
}  // namespace tolvane::adopt
