/*
 * Cuts blocks of whole lines out of the old file's text, gathers them into numbered files, and can
 * put their text back into a text that includes them. Planning marks a byte range in a plan first,
 * through keep_division or kept_outside_area; assign_kept_files then walks the plans in file order
 * and turns the ranges into texts and INCLUDE names. The two lists it fills run in step, so a
 * plan's kept_file is an index into both, and expand_kept_files relies on that.
 */
#include "adopt/kept_files.h"

#include <string_view>

#include "maximus/ctl_syntax.h"
#include "writer/division.h"

namespace tolvane::adopt {
namespace {

// The whole lines of the old file from the one first is on to the one
// last is on.
void keep_lines(const std::string& text, std::string_view first, std::string_view last,
                DivisionPlan& plan) {
  // Both views must point into text itself, as the offsets come from their pointers. With "c" of
  // "a\nbc\nd" as first and last, the line breaks at 1 and 4 give begin 2 and end 5: "bc" with its
  // line break.
  const std::size_t at = static_cast<std::size_t>(first.data() - text.data());
  const std::size_t line_end = text.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t begin = at == 0 || line_end == std::string::npos ? 0 : line_end + 1;
  const std::size_t newline =
      text.find('\n', static_cast<std::size_t>(last.data() + last.size() - text.data()));
  const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
  plan.kept_begin = begin;
  plan.kept_end = end;
  plan.kept = true;
}

// Whether the old file's lines from begin to end are blank or comments.
bool only_comments(const std::string& text, std::size_t begin, std::size_t end) {
  bool only = true;
  // Stops at the first line of another kind; an empty range, between blocks that touch, passes.
  maximus::for_each_line(std::string_view(text).substr(begin, end - begin), 1,
                         [&only](std::string_view line, int, bool) {
                           only = maximus::trim_blanks(line).empty() ||
                                  maximus::outer_line_is_passed_over(line);
                           return only;
                         });
  return only;
}

std::string numbered(const std::string& path, std::size_t n) {
  if (n == 0) return path;
  const std::size_t dot = path.find_last_of('.');
  const std::size_t separator = path.find_last_of("\\/");
  // A dot in a directory's name begins no extension: for n = 1, "conf.d/local" becomes
  // "conf.d/local-2".
  const bool has_extension =
      dot != std::string::npos && (separator == std::string::npos || dot > separator);
  const std::string suffix = "-" + std::to_string(n + 1);
  return has_extension ? path.substr(0, dot) + suffix + path.substr(dot) : path + suffix;
}

}  // namespace

bool keeps_files(const AdoptInputs& in) { return !in.request.keep_path.empty() && in.old.text; }

bool keep_division(const AdoptInputs& in, std::size_t d, DivisionPlan& plan) {
  if (!keeps_files(in)) return false;
  const maximus::CtlDivision& division = in.old.divisions[d];
  // Looks at the next division alone, so it counts on an inner division being listed right after
  // the one that holds it.
  const bool holds_another =
      d + 1 < in.old.divisions.size() && in.old.divisions[d + 1].outer == d;
  if (division.outer != 0 || holds_another || division.end.empty()) return false;
  keep_lines(*in.old.text, division.text, division.end, plan);
  return true;
}

// Reads the old text without asking for it, so keeps_files must hold before this is called.
DivisionPlan kept_outside_area(const AdoptInputs& in, const maximus::CtlArea& area) {
  DivisionPlan plan;
  plan.facts.outside = true;
  plan.facts.line = area.line;
  plan.facts.name = std::string(area.name);
  plan.area_lines.push_back(area.line);
  keep_lines(*in.old.text, area.whole, area.whole, plan);
  return plan;
}

void assign_kept_files(const AdoptInputs& in, Plans& plans) {
  plans.kept_files.clear();
  plans.kept_includes.clear();
  bool in_run = false;
  std::size_t previous_end = 0;
  std::size_t include = 0;
  const auto& includes = in.old.includes;
  for (DivisionPlan& plan : plans.divisions) {
    // An Include line of the file between parts the run.
    for (; include < includes.size() && includes[include].line < plan.facts.line; ++include) {
      // A later block must not join the file from before the Include line, or its lines would move
      // ahead of what that line brings in.
      in_run = false;
    }
    if (!plan.kept) {
      // An adopted plan's definition has to stay between the blocks around it, so it ends the run;
      // a plan neither kept nor adopted writes no settings, and the run goes on past it.
      in_run = in_run && !plan.adopted;
      continue;
    }
    plan.opens_kept_file = !in_run;
    if (!in_run) {
      const std::size_t n = plans.kept_files.size();
      plans.kept_files.push_back(KeptFile{numbered(in.request.keep_path, n), ""});
      plans.kept_includes.push_back(numbered(in.request.keep_include, n));
    }
    // Blank and comment lines between blocks of one file go with them.
    const std::size_t begin = in_run && only_comments(*in.old.text, previous_end, plan.kept_begin)
                                  ? previous_end
                                  : plan.kept_begin;
    std::string& kept = plans.kept_files.back().text;
    // Where a plan that is not kept lies inside the run, its lines fail the comment test and the
    // block goes in without what stands before it.
    kept.append(*in.old.text, begin, plan.kept_end - begin);
    // A block that ends the file without a line end gets one, in the
    // file's own kind: the kept file's last line ends as every other.
    if (!kept.empty() && kept.back() != '\n') kept += in.old.first_cr_lf_line != 0 ? "\r\n" : "\n";
    in_run = true;
    previous_end = plan.kept_end;
    plan.kept_file = plans.kept_files.size() - 1;
  }
}

void expand_kept_files(const Plans& plans, std::string& text) {
  for (std::size_t f = 0; f < plans.kept_files.size(); ++f) {
    const std::string line = writer::include_line(plans.kept_includes[f]);
    const std::size_t at = text.find(line);
    // Replaces the first match only and leaves its first character in place; a name that is not
    // found changes nothing.
    if (at != std::string::npos) text.replace(at + 1, line.size() - 1, plans.kept_files[f].text);
  }
}

}  // namespace tolvane::adopt
