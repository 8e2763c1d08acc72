/*
 * Checks an area file and prints what it finds, either composed in memory from a configuration or
 * read from disk. Both routes parse the text into a CtlFile, run the checks with the access
 * classes in hand, follow the Include lines and gather everything in one vector for report, which
 * prints it and picks the exit code. An input that can't be read ends the run with
 * kInputsUnreadable instead. Findings are printed in vector order, so where each step inserts its
 * own decides what the user reads first.
 */
#include "check/check_run.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

#include "core/access_setting.h"
#include "check/checks.h"
#include "check/included_files.h"
#include "results/exit_codes.h"
#include "core/composition.h"
#include "core/text_file.h"
#include "maximus/ctl_reader.h"
#include "platform/file_system.h"
#include "platform/host_path.h"

namespace tolvane::check {

namespace {

void append(std::vector<Diagnostic>& diagnostics, std::vector<Diagnostic> more) {
  diagnostics.insert(diagnostics.end(), std::make_move_iterator(more.begin()),
                     std::make_move_iterator(more.end()));
}

}  // namespace

// The summary is written even for an empty list. Findings that has_warnings does not count are
// printed too, but leave the result at kClean.
int report(const std::vector<Diagnostic>& diagnostics, platform::Console& console) {
  for (const Diagnostic& diagnostic : diagnostics) {
    console.out.write(format_diagnostic(diagnostic));
  }
  console.out.write(summary_line(diagnostics));
  return has_warnings(diagnostics) ? exit_codes::kFindings : exit_codes::kClean;
}

int check_configuration(platform::FileSystem& files, const std::string& config_name,
                        const std::optional<std::string>& access_file,
                        platform::Console& console) {
  core::Composition composition;
  // The value report returns is dropped here: a failed composition gives kInputsUnreadable even
  // when its error was printed as a finding.
  if (core::compose(config_name, files, console, composition) != 0) {
    // A definition error stands at its line, as the other findings do.
    if (composition.group_error.code != 0) report({definition_error(composition)}, console);
    return exit_codes::kInputsUnreadable;
  }
  const std::optional<core::AccessSetting> access = core::read_access_setting(
      files, composition.inputs.globals.maxpath, access_file, console);
  if (!access) return exit_codes::kInputsUnreadable;
  // The text is moved out of composition, so later steps must take it from ctl.
  const maximus::CtlFile ctl = maximus::read_ctl(std::move(composition.msgarea_ctl));
  CheckHost host = this_host(files);
  // The host keeps only a pointer into access, which must therefore outlive every check that uses
  // host.
  host.classes = &access->classes;
  std::vector<Diagnostic> diagnostics = diagnose(composition, ctl, check_ctl(ctl, true, host));
  // The hand-kept files the run's Include lines name, read as Maximus does.
  const std::string maxpath = composition.inputs.globals.maxpath;
  IncludedFiles included = check_included_files(
      files, "msgarea.ctl", ctl, maxpath, platform::join_path(maxpath, "msgarea.ctl"), host);
  // Returning here drops the diagnostics gathered so far: none of them is printed.
  if (!included.unreadable.empty()) {
    console.err.write(included.unreadable);
    return exit_codes::kInputsUnreadable;
  }
  for (const IncludeTrouble& trouble : included.troubles) {
    diagnostics.push_back(include_trouble(composition, trouble));
  }
  diagnostics.insert(diagnostics.end(), std::make_move_iterator(included.findings.begin()),
                     std::make_move_iterator(included.findings.end()));
  // Goes to the front, so that it is printed before all other findings.
  if (auto failing = run_would_fail(composition, files)) {
    diagnostics.insert(diagnostics.begin(), std::move(*failing));
  }
  if (access->assumed) diagnostics.push_back(classes_assumed(composition));
  append(diagnostics, access_ctl_troubles(access->file, access->troubles));
  return report(diagnostics, console);
}

int check_existing_ctl(platform::FileSystem& files, const std::string& ctl_name,
                       const std::optional<std::string>& access_file,
                       platform::Console& console) {
  std::string text;
  if (!core::read_text_file(files, ctl_name, console, text)) return exit_codes::kInputsUnreadable;
  // No configuration gives a maxpath here, so the directory of the file itself takes its place.
  const std::optional<core::AccessSetting> access =
      core::read_access_setting(files, platform::directory_of_file(ctl_name), access_file, console);
  if (!access) return exit_codes::kInputsUnreadable;
  const maximus::CtlFile ctl = maximus::read_ctl(std::move(text));
  CheckHost host = this_host(files);
  host.classes = &access->classes;
  IncludedFiles included = check_included_files(
      files, ctl_name, ctl, platform::directory_of_file(ctl_name), ctl_name, host);
  if (!included.unreadable.empty()) {
    console.err.write(included.unreadable);
    return exit_codes::kInputsUnreadable;
  }
  std::vector<Diagnostic> diagnostics =
      diagnose_ctl(ctl_name, ctl, check_ctl(ctl, false, host), included.areas > 0);
  for (const IncludeTrouble& trouble : included.troubles) {
    diagnostics.push_back(
        Diagnostic{ctl_name, trouble.line, trouble.check,
                   std::string(maximus::kIncludeStatement), trouble.name, false,
                   trouble.detail});
  }
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) {
                     return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
                   });
  diagnostics.insert(diagnostics.end(), std::make_move_iterator(included.findings.begin()),
                     std::make_move_iterator(included.findings.end()));
  if (access->assumed) diagnostics.push_back(classes_assumed(ctl_name));
  append(diagnostics, access_ctl_troubles(access->file, access->troubles));
  return report(diagnostics, console);
}

}  // namespace tolvane::check
