#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/composition.h"
#include "core/included_ctl.h"
#include "maximus/ctl_reader.h"
#include "preview/changes.h"

namespace tolvane::preview {

// What a run compares, at most this many times the bytes of the files
// read: files that include each other again and again would bring in more
// than any comparison can hold.
inline constexpr std::size_t kExpansionBound = 8;

// A msgarea.ctl as Maximus's compiler reads it: each Include line it can
// follow read as the lines of the file it names, in place. Where there is
// none, the file as it stands.
class ReadInPlace {
 public:
  ReadInPlace(const maximus::CtlFile& file, const core::IncludeGraph& graph);

  // False where what the Include lines bring in is past the bound.
  bool expanded() const { return expanded_; }
  const maximus::CtlFile& ctl() const { return read_ ? *read_ : file_; }
  // Where each line comes from; nullptr where the text is the file's own.
  const core::ExpandedCtl* expansion() const { return expansion_ ? &*expansion_ : nullptr; }

 private:
  const maximus::CtlFile& file_;
  bool expanded_ = true;
  std::optional<core::ExpandedCtl> expansion_;
  std::unique_ptr<maximus::CtlFile> read_;
};

// A change at a line of the old file's text as read in place, told at the
// line of the file that line stands in.
void told_at_its_file(Change& change, const core::ExpandedCtl* old_expansion);

// The changes of the files read in place, told at their files' lines, with
// what an Include line that the run drops or adds brings in told as one
// change at that line: the areas and divisions it brings that the other
// file does not hold. An Include that brings what the other file holds
// otherwise (a division moved into a kept file) is no change.
std::vector<Change> with_includes_told(std::vector<Change> changes,
                                       const core::IncludeGraph& old_graph,
                                       const core::ExpandedCtl* old_expansion,
                                       const maximus::CtlFile& composed,
                                       const core::ExpandedCtl* composed_expansion,
                                       const core::Composition& composition);

}  // namespace tolvane::preview
