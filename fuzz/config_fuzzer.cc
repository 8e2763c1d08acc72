// Both configuration passes on an arbitrary tolvane.cfg, each definition
// written out against a small fixed FastEcho image; the same bytes read as
// a msgarea.ctl by tolvane-check's reader, checks and --adopt; and the file
// written adopted back: where --adopt says nothing is left over, its
// tolvane.cfg writes that file again, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "adopt/adopt.h"
#include "preview/changes.h"
#include "check/checks.h"
#include "config/global_settings.h"
#include "config/group_reader.h"
#include "fastecho/fastecho_loader.h"
#include "support/fastecho_fixture.h"
#include "support/varied_fastecho.h"
#include "support/memory_file.h"
#include "conversion/area_file.h"

namespace {

using namespace tolvane;

// Of the forms sysops' files hold: tags with '%', ';' and blanks, two
// areas of one tag, drive, UNC and UNIX paths, every group and base.
std::unique_ptr<fastecho::FastEchoImage> fixed_image() {
  testing::MemoryInputFile file(testing::build_fastecho_cfg(testing::varied_fastecho(7)));
  testing::StringSink errors;
  auto image = std::make_unique<fastecho::FastEchoImage>();
  if (fastecho::read_fastecho_image(file, *image, errors) != 0) std::abort();
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<fastecho::FastEchoImage> image = fixed_image();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const check::Finding& finding : check::check_ctl(maximus::read_ctl(bytes), true)) {
    if (finding.line < 1) std::abort();
  }
  testing::MemoryInputFile config_file(bytes);
  testing::StringSink out, err, area_file;
  platform::Console console{out, err};
  platform::LineReader config(config_file);
  config::GlobalSettings globals{};
  const int globals_result = config::read_global_settings(config, globals, console);
  if (globals_result == config::kAreaBlockFailed) {
    if (*config::group_error_message(globals.area_block_error.code) == '\0') std::abort();
    return 0;
  }
  if (globals_result != config::kGlobalsRead) {
    if (globals_result != config::kGlobalLineError || err.text.empty()) std::abort();
    return 0;
  }
  if (!config.rewind()) std::abort();
  const int result = conversion::compose_area_file(
      config, globals, *image, area_file, out,
      [](const config::GroupSettings& group, const config::GroupSourceLines&) {
        if (group.group_index >= config::kGroupCount) std::abort();
      });
  if (result != config::kGroupRead && *config::group_error_message(result) == '\0') {
    std::abort();
  }
  // The composed file against the input taken as the file in place, and
  // against itself, which changes nothing.
  const core::Composition untraced;
  const maximus::CtlFile composed = maximus::read_ctl(area_file.text);
  preview::find_changes(untraced, composed, maximus::read_ctl(bytes), maximus::Host::kUnix);
  if (!preview::find_changes(untraced, composed, composed, maximus::Host::kUnix).empty()) std::abort();

  adopt::AdoptRequest request;
  request.ctl_path = request.ctl_shown = "msgarea.ctl";
  request.fastecho_path = "fastecho.cfg";
  adopt::propose(maximus::read_ctl(bytes), std::make_unique<fastecho::FastEchoImage>(*image), request);
  if (result != config::kGroupRead) return 0;
  const adopt::AdoptResult adopted = adopt::propose(
      composed, std::make_unique<fastecho::FastEchoImage>(*image), request);
  // A text that ends in CR reads, as Maximus reads it, as a CR LF line end.
  const bool cr_at_a_line_end = area_file.text.find("\r\n") != std::string::npos;
  if (adopted.left_over == 0 && !cr_at_a_line_end) {
    core::Composition again;
    testing::StringSink quiet;
    platform::Console quiet_console{quiet, quiet};
    if (core::compose_text("tolvane.cfg", adopted.config,
                            std::make_unique<fastecho::FastEchoImage>(*image), "fastecho.cfg",
                            quiet_console, again) != 0 ||
        again.msgarea_ctl != area_file.text) {
      std::abort();
    }
  }
  return 0;
}
