#include "check/check_run.h"

#include <utility>

#include "check/checks.h"
#include "check/composition.h"
#include "check/text_file.h"
#include "maximus/ctl_reader.h"
#include "platform/file_system.h"

namespace tolvane::check {

int report(const std::vector<Diagnostic>& diagnostics, platform::Console& console) {
  for (const Diagnostic& diagnostic : diagnostics) {
    console.out.write(format_diagnostic(diagnostic));
  }
  console.out.write(summary_line(diagnostics));
  return has_warnings(diagnostics) ? kWarnings : kClean;
}

int check_configuration(platform::FileSystem& files, const std::string& config_name,
                        platform::Console& console) {
  Composition composition;
  if (compose(config_name, files, console, composition) != 0) {
    // A definition error stands at its line, as the other findings do.
    if (composition.group_error != 0) report({definition_error(composition)}, console);
    return kInputsUnreadable;
  }
  const maximus::CtlFile ctl = maximus::read_ctl(std::move(composition.msgarea_ctl));
  std::vector<Diagnostic> diagnostics =
      diagnose(composition, ctl, check_ctl(ctl, true, this_host(files)));
  if (auto failing = run_would_fail(composition, files)) {
    diagnostics.insert(diagnostics.begin(), std::move(*failing));
  }
  return report(diagnostics, console);
}

int check_existing_ctl(platform::FileSystem& files, const std::string& ctl_name,
                       platform::Console& console) {
  std::string text;
  if (!read_text_file(files, ctl_name, console, text)) return kInputsUnreadable;
  const maximus::CtlFile ctl = maximus::read_ctl(std::move(text));
  return report(diagnose_ctl(ctl_name, ctl, check_ctl(ctl, false, this_host(files))), console);
}

}  // namespace tolvane::check
