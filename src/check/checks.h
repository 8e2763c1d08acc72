#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ctl_place.h"
#include "maximus/access_rule.h"
#include "maximus/ctl_reader.h"
#include "platform/file_system.h"
#include "platform/host_path.h"

namespace tolvane::check {

enum class Severity { kWarning, kNote };

// The checks, in the order they are reported.
enum class CheckId : std::size_t {
  kDefinitionError,
  kRunWouldFail,
  kSkippedLine,
  kBlockEndText,
  kAccessClosed,
  kAccessClassesAssumed,
  kAccessCtl,
  kOriginEmptied,
  kNulByte,
  kBlockOrigin,
  kByteOrderMark,
  kDivisionFields,
  kCommentCutsValue,
  kCrLfLineEnds,
  kLineTooLong,
  kDescCut,
  kUnknownStatement,
  kIncludeUnopenable,
  kIncludeLoop,
  kIncludeRelative,
  kAreaBlockUnused,
  kOuterStatement,
  kRenumForm,
  kOriginAddresses,
  kOriginWithoutText,
  kEchoWithoutTag,
  kStyleWord,
  kAuditOnMsg,
  kAttachOnMsg,
  kStatementForm,
  kDotInName,
  kDuplicateDivision,
  kDuplicateArea,
  kDosPath,
  kMissingBase,
  kBaseCase,
  kUncoveredGroup,
  kNoAreas,
  kEmptyAreaName,
  kControlCharacter,
  kUnusedPathmap,
  kDivisionUnused,
  kShadowedPathmap,
  kPathmapBlank,
  kRelativeDirectory,
  kAreaacsLevelText,
  kUnusableBase,
  kCount
};

// One thing Maximus's compiler does without a word, and how to avoid it.
struct Check {
  CheckId id;
  const char* name;
  Severity severity;
  const char* message;
  const char* hint;  // in tolvane.cfg terms
  // What its finding points at in tolvane.cfg.
  core::TraceHint trace = core::TraceHint::kWritingLine;
};

// Every check, in the order they are reported.
const std::vector<Check>& all_checks();
const Check& check_of(CheckId id);

// What a finding in msgarea.ctl stands on, so it can be traced back.
using CtlPlace = core::CtlPlace;

struct Finding {
  const Check* check;
  int line;            // in msgarea.ctl
  std::string quoted;  // the offending text
  CtlPlace place;
  std::string detail;  // shown behind the text, e.g. what Maximus opens
};

// What the checks know of the host Maximus runs on: nothing by default.
struct CheckHost {
  std::optional<platform::PathRules> path_rules;  // unset: paths are not judged
  platform::FileSystem* files = nullptr;          // unset: bases are not looked up
  const maximus::AccessClasses* classes = nullptr;  // unset: rules are not judged
};

// This host, its bases looked up in files.
CheckHost this_host(platform::FileSystem& files);

// The findings of every check on a msgarea.ctl, in the order of its lines.
// A file tolvane wrote has "." for every division's display file.
std::vector<Finding> check_ctl(const maximus::CtlFile& file, bool written_by_tolvane,
                               const CheckHost& host = CheckHost{});

}  // namespace tolvane::check
