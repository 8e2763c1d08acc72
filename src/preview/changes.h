#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/composition.h"
#include "core/included_ctl.h"
#include "maximus/access_rule.h"
#include "maximus/compiled_area.h"
#include "maximus/ctl_reader.h"
#include "platform/host_path.h"
#include "preview/pairing.h"

namespace tolvane::preview {

enum class ChangeKind {
  kDivisionAdded, kDivisionRemoved, kDivisionChanged,
  kAreaAdded, kAreaRemoved, kAreaChanged, kLineEnds,
  kWidening,  // someone may do what no one of that kind could before
  kIncludeAdded, kIncludeDropped,
  kWarning,  // a warning of the plain check that the run brings
  kCount
};
inline constexpr std::size_t kChangeKinds = static_cast<std::size_t>(ChangeKind::kCount);

// How much a change weighs for a sysop, least first: blanks at the end of
// a text alone; another stored value; an area or division left out,
// added or renamed; an access rule other than the file's.
enum class ChangeWeight { kBlanks, kValue, kPlace, kAccess };
inline constexpr int kChangeWeights = 4;

// One difference between the msgarea.ctl in place and the one a run would
// write, at the old file's line (0 for what is new), with the line of
// tolvane.cfg and the value it comes from where one is the cause.
struct Change {
  ChangeKind kind;
  int line = 0;
  std::string text;
  int source_line = 0;
  std::string source;
  ChangeWeight weight = ChangeWeight::kValue;
  // How many words of a stored value it turns (a Style's flags); 1 else.
  std::size_t words = 1;
  std::string file = "";  // where line is, where it is not msgarea.ctl: an included file
  int new_line = 0;       // what is added: its line in the composed file's text
};

// An area of a file: its division's index and its own.
struct AreaAt {
  std::size_t division = 0;
  std::size_t area = 0;
};

// An area both files hold, by its full name.
struct AreaPair {
  AreaAt old_area;
  AreaAt new_area;
};

// What a run would change: divisions keyed by name, areas by division and
// area name (letter case ignored, as Maximus does), each statement of an
// area in both by its keyword and place among its kind. One pass over
// each file; old is the file in place, empty when there is none. pairs,
// when given, gets the areas both files hold.
// classes, when given, weigh a changed access rule as access only where it
// lets in other users; one that reads alike (Normal for 30) weighs as any
// other value.
// composed_expansion, where given, says where composed's text comes from
// (the composed file with what its Include lines bring in).
std::vector<Change> find_changes(const core::Composition& composition, const maximus::CtlFile& composed,
                                 const maximus::CtlFile& old, maximus::Host host,
                                 std::vector<AreaPair>* pairs = nullptr,
                                 const maximus::AccessClasses* classes = nullptr,
                                 const core::ExpandedCtl* composed_expansion = nullptr);


// On a host that writes LF alone, an old file with CR LF line ends gets
// every line rewritten: a change of its own, at the first such line. A CR
// that the new file keeps (one of FastEcho's texts ends in it) is none.
std::optional<Change> line_end_change(const maximus::CtlFile& old, const maximus::CtlFile& composed,
                                      platform::PathRules rules);

}  // namespace tolvane::preview
