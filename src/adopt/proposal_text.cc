/*
 * Writes the text of a proposed tolvane.cfg from the plans and one attempt at their settings. The
 * head comes first, then the plans in file order with the old file's Include lines merged in by
 * line number, then, with notes, the groups nobody holds. The text runs through one Lines object,
 * whose line count lets proposal_text record in the attempt where each adopted definition stands.
 * The plans and attempt.plans are read by the same index, so the two must match one to one.
 */
#include "adopt/proposal_text.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "adopt/adopt_globals.h"
#include "config/config_line.h"
#include "config/config_text.h"
#include "listing/area_listing.h"
#include "platform/host_path.h"
#include "platform/line_number.h"
#include "writer/banner.h"

namespace tolvane::adopt {
namespace {

// Text and the number of the line it has reached.
class Lines {
 public:
  // Counts line breaks, not calls: a text may hold several lines or part of one.
  void add(const std::string& text) {
    text_ += text;
    lines_ = platform::line_number_after(
        lines_, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  }
  // Right only while the text so far ends with a line break: after "a\nb\n" two lines are counted
  // and this gives 3.
  int line() const { return lines_ + 1; }  // the next line's number
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  int lines_ = 0;
};

// The order matters for notes of the same line: the stable sort in note_lines keeps those of first
// ahead.
std::vector<Note> joined(const std::vector<Note>& first, const std::vector<Note>& then) {
  std::vector<Note> notes = first;
  notes.insert(notes.end(), then.begin(), then.end());
  return notes;
}

// The notes by their lines, those of no line (what is new) last.
std::string note_lines(const AdoptInputs& in, std::vector<Note> notes) {
  std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
    return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
  });
  std::string text;
  for (const Note& note : notes) {
    std::string line = in.request.ctl_shown;
    if (note.line > 0) line += ":" + std::to_string(note.line);
    text += config::comment_lines(line + ": " + note.text);
  }
  return text;
}

// "INCLUDE <file>" for an Include line of the file.
std::string include_line(const AdoptInputs& in, std::size_t include) {
  const maximus::CtlInclude& line = in.old.includes[include];
  return "\n" +
         config::comment_lines(in.request.ctl_shown + ":" + std::to_string(line.line) +
                               ": a file of the sysop's") +
         config::kIncludeKeyword + " " + std::string(line.name) + "\n";
}

// Whether some definition writes Origin lines whose text only ORIGIN (or
// FEORIGIN) gives.
bool leaves_origin_to_globals(const Plans& plans, const Attempt& attempt) {
  for (std::size_t p = 0; p < plans.divisions.size(); ++p) {
    // Plans without a definition or without areas write no Origin line, so their settings have no
    // say.
    if (!plans.divisions[p].adopted || plans.divisions[p].facts.areas.empty()) continue;
    const config::GroupSettings& settings = attempt.plans[p].settings;
    // An empty origin counts only where noorigin is off; with it on, no text is needed.
    if (!settings.noorigin && settings.origin[0] == '\0') return true;
    // Reached where the definition itself has noorigin or a text of its own. A block with noorigin
    // at 0 and no origin given still counts, so one such block is enough for the global text to
    // matter.
    for (const config::AreaSettings& block : attempt.plans[p].blocks) {
      if (block.noorigin == 0 && !block.has_origin) return true;
    }
  }
  return false;
}

// The head: what the file is for, the widenings, and the global settings.
void add_head(const AdoptInputs& in, const Plans& plans, const Attempt& attempt, bool with_notes,
              Lines& out) {
  out.add(config::comment_lines("tolvane.cfg written by tolvane-check --adopt for " +
                                in.request.ctl_shown));
  out.add(config::comment_lines("and " + platform::display_path(in.request.fastecho_path) +
                                ". A comment that names a line of msgarea.ctl"));
  // Goes on with the sentence begun above as raw text, so it brings its own comment sign and line
  // break.
  out.add("; is what this file cannot say: the first run would change it there.\n");
  // Wider access is told before any setting, so that it is read first.
  if (with_notes && !attempt.widening_notes.empty()) {
    out.add("\n; The first run would widen access: Maximus would let these users in\n"
            "; where no one of their kind could go before.\n");
    out.add(note_lines(in, attempt.widening_notes));
  }
  out.add("\n; Where FastEcho's configuration is.\n");
  out.add(config::directory_lines("FEPATH", platform::directory_of_file(in.request.fastecho_path)));
  out.add("\n; Where msgarea.ctl is.\n");
  out.add(config::directory_lines("MAXPATH", platform::directory_of_file(in.request.ctl_path)));
  // A file that begins with the writer's banner is not hand-kept and needs no such keyword;
  // without the old text nothing is claimed about it.
  if (in.old.text && !writer::begins_with_banner(*in.old.text)) {
    out.add(std::string("\n; The first run copies this hand-kept msgarea.ctl beside it (msgarea.hnd)\n"
                        "; before it replaces it.\n") +
            config::kKeepHandMadeKeyword + "\n");
  }
  // The second argument tells global_lines whether some Origin line depends on the global text.
  out.add(global_lines(attempt.globals, leaves_origin_to_globals(plans, attempt)));
  if (with_notes) {
    // Sorted apart from the notes above, so the notes of outside areas follow as a group with
    // their own line order.
    out.add(note_lines(in, joined(plans.global_notes, attempt.change_notes)) +
            note_lines(in, plans.outside_notes));
  }
}

// The FastEcho groups no division holds, each as a commented definition
// the starter writes.
std::string unheld_groups(const AdoptInputs& in, const Plans& plans) {
  std::string unheld;
  for (int group = 0; group < config::kGroupCount; ++group) {
    if (plans.group_taken[group]) continue;
    const std::string block = listing::starter_definition(in.image, group);
    // An empty definition means the starter has nothing to write for this group, and the group is
    // passed over.
    if (block.empty()) continue;
    // Starts at 1, so the block's first character is left out; each line then goes to
    // commented_out without its line break.
    for (std::size_t start = 1; start < block.size();) {
      const std::size_t end = block.find('\n', start);
      unheld += config::commented_out(block.substr(start, end - start));
      start = end + 1;
    }
  }
  // Without any such group the heading is left out too.
  if (unheld.empty()) return unheld;
  return "\n; FastEcho groups whose areas no division holds: a definition as\n"
         "; tolvane-check --starter writes it, to take in if users should see them.\n" +
         unheld;
}

}  // namespace

std::string proposal_text(const AdoptInputs& in, const Plans& plans, Attempt& attempt,
                          bool with_notes) {
  Lines out;
  add_head(in, plans, attempt, with_notes, out);
  // Moves forward only, across the plans, so each Include line is written once.
  std::size_t include = 0;
  const auto& includes = in.old.includes;
  for (std::size_t p = 0; p < plans.divisions.size(); ++p) {
    const DivisionPlan& plan = plans.divisions[p];
    PlanProposal& proposed = attempt.plans[p];
    // The Include lines that stand before the division, at their place.
    for (; include < includes.size() && includes[include].line < plan.facts.line; ++include) {
      out.add(include_line(in, include));
    }
    out.add("\n" + config::comment_lines(in.request.ctl_shown + ":" +
                                         std::to_string(plan.facts.line) + ": " +
                                         heading_of(plan, in.old)));
    if (with_notes) out.add(note_lines(in, joined(plan.notes, proposed.change_notes)));
    // Only the block that opens a kept file writes its INCLUDE; later blocks of that file get just
    // their heading and notes, as the file already holds their lines.
    if (plan.opens_kept_file) {
      out.add(std::string(config::kIncludeKeyword) + " " + plans.kept_includes[plan.kept_file] +
              "\n");
    }
    // Plans kept or merely noted end here, and their config_first and config_last stay as they
    // were.
    if (!plan.adopted) continue;
    proposed.config_first = out.line();
    out.add(config::definition_lines(proposed.settings));
    for (const config::AreaSettings& block : proposed.blocks) {
      out.add(config::area_block_lines(block));
    }
    for (const config::AreaSettings& block : plan.leaves) out.add(config::area_block_lines(block));
    proposed.config_last = out.line() - 1;
  }
  // Include lines behind the last plan, or the whole list where there are no plans.
  for (; include < includes.size(); ++include) out.add(include_line(in, include));
  if (with_notes) out.add(unheld_groups(in, plans));
  return out.text();
}

}  // namespace tolvane::adopt
