#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/checks.h"
#include "core/composition.h"
#include "maximus/access_classes.h"

namespace tolvane::check {

// One finding as a sysop reads it: the file and line to change, what
// Maximus will do, the offending text, and the check's name.
struct Diagnostic {
  std::string file;
  int line = 0;  // 0: the file as a whole
  const Check* check = nullptr;
  std::string subject;  // what the text belongs to, e.g. "area FIDO.OS2 desc"
  std::string quoted;
  bool quoted_list = false;  // quoted is a list of texts, each in its quotes
  std::string detail;        // shown behind the text
};

// Traces the findings in ctl, the composed msgarea.ctl as read, back to the
// lines of tolvane.cfg (or the FastEcho areas) they come from, and adds
// what FastEcho holds that never reaches Maximus.
std::vector<Diagnostic> diagnose(const core::Composition& composition, const maximus::CtlFile& ctl,
                                 const std::vector<Finding>& findings);

// The findings of a msgarea.ctl checked on its own, by its line numbers,
// and no-areas for a file without an area.
// The definition error that ended the composition, at its line.
Diagnostic definition_error(const core::Composition& composition);

// The trouble of an Include line tolvane writes, at its INCLUDE line.
struct IncludeTrouble;
Diagnostic include_trouble(const core::Composition& composition, const IncludeTrouble& trouble);

// Where a run would end with exit code 12 before writing: at the MAXPATH
// line, or the file as a whole.
std::optional<Diagnostic> run_would_fail(const core::Composition& composition,
                                         platform::FileSystem& files);

// The note of rules read with Maximus's distributed classes, for want of an
// access.ctl: at the MAXPATH line, or of the file checked as a whole.
Diagnostic classes_assumed(const core::Composition& composition);
Diagnostic classes_assumed(const std::string& ctl_name);

// What Maximus's compiler complains of in the access.ctl read, at its lines.
std::vector<Diagnostic> access_ctl_troubles(const std::string& file,
                                            const std::vector<maximus::AccessCtlTrouble>& troubles);

// areas_elsewhere: the file's Include lines bring in areas, so one without
// areas of its own is no finding.
std::vector<Diagnostic> diagnose_ctl(const std::string& ctl_name, const maximus::CtlFile& ctl,
                                     const std::vector<Finding>& findings,
                                     bool areas_elsewhere = false);

// "file:line: warning: message: subject 'text' [check]" and a hint line.
std::string format_diagnostic(const Diagnostic& diagnostic);

// The closing line: the findings counted per check.
std::string summary_line(const std::vector<Diagnostic>& diagnostics);

bool has_warnings(const std::vector<Diagnostic>& diagnostics);

}  // namespace tolvane::check
