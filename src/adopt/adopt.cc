#include "adopt/adopt.h"

#include <optional>
#include <string>
#include <utility>

#include "adopt/attempt.h"
#include "adopt/attempt_search.h"
#include "adopt/division_plans.h"
#include "adopt/proposal_text.h"
#include "config/config_text.h"
#include "config/global_settings.h"
#include "maximus/ctl_syntax.h"
#include "platform/console.h"
#include "platform/host_path.h"
#include "platform/input_file.h"
#include "platform/line_reader.h"
#include "platform/text_sink.h"

namespace tolvane::adopt {
namespace {

// A proposal and how far its first run is from the file.
struct Proposal {
  AdoptResult result;
  Closeness closeness;
};

// The printed text read as tolvane reads tolvane.cfg: the one compared
// but for comment and blank lines, which both passes pass over, its global
// lines read without a warning, naming the files given.
bool reads_back_as_proposed(const AdoptInputs& in, const Plans& plans, Attempt& attempt,
                            const std::string& printed) {
  const std::optional<std::string> kept = config::without_comment_lines(printed);
  if (!kept || kept != config::without_comment_lines(proposal_text(in, plans, attempt, false))) {
    return false;
  }
  auto file = platform::memory_input_file(printed);
  platform::LineReader reader(*file);
  config::GlobalSettings globals{};
  config::FirstPassRecord record;
  platform::NullSink quiet;
  platform::Console console{quiet, quiet};
  if (config::read_global_settings(reader, globals, console, &record) != config::kGlobalsRead ||
      !record.skipped.empty()) {
    return false;
  }
  const auto same_file = [](const std::string& a, const std::string& b) {
    return platform::host_path_rules() == platform::PathRules::kPosix
               ? a == b
               : maximus::upper_case(a) == maximus::upper_case(b);
  };
  const auto named = [](const std::string& path) {
    return platform::join_path(platform::directory_of_file(path), platform::file_name_of(path));
  };
  return same_file(platform::join_path(globals.fepath, "fastecho.cfg"),
                   named(in.request.fastecho_path)) &&
         same_file(platform::join_path(globals.maxpath, "msgarea.ctl"),
                   named(in.request.ctl_path));
}

// The file planned, the closest attempt found and printed, with a statement
// given twice read as repeats says.
Proposal adopted(const maximus::CtlFile& old, const fastecho::FastEchoImage& image,
                 const AdoptRequest& request, Repeats repeats) {
  const AdoptInputs in{old, image, request, repeats};
  Plans plans = plan_divisions(in);
  Attempt best = closest_attempt(in, plans);
  AdoptResult result;
  result.config = proposal_text(in, plans, best, true);
  if (left_over(plans, best) == 0 && !reads_back_as_proposed(in, plans, best, result.config)) {
    best.change_notes.push_back(
        {0, "the proposal as printed reads back otherwise: please report this"});
    result.config = proposal_text(in, plans, best, true);
  }
  for (const DivisionPlan& plan : plans.divisions) {
    if (!plan.adopted) continue;
    ++result.divisions;
    result.areas += plan.facts.areas.size();
  }
  result.left_over = left_over(plans, best);
  result.kept = std::move(plans.kept_files);
  return {std::move(result), best.closeness};
}

}  // namespace

AdoptResult propose(const maximus::CtlFile& old, std::unique_ptr<fastecho::FastEchoImage> image,
                    const AdoptRequest& request) {
  // A statement given twice reads as tolvane writes it (the later ones take
  // lines), and, where that leaves something over, as the compiler keeps it
  // (the later counts): the proposal that leaves less over is the closer,
  // and of two that leave nothing, the one of fewer area blocks.
  Proposal first = adopted(old, *image, request, Repeats::kFirstCounts);
  if (first.result.left_over == 0 && first.closeness.blocks == 0) return first.result;
  Proposal later = adopted(old, *image, request, Repeats::kLaterCounts);
  return later.closeness < first.closeness ? later.result : first.result;
}

}  // namespace tolvane::adopt
