#pragma once

#include <string>
#include <vector>

#include "core/composition.h"
#include "core/ctl_place.h"
#include "core/included_ctl.h"
#include "maximus/ctl_reader.h"

namespace tolvane::core {

// Where a text of the composed msgarea.ctl comes from: a line of tolvane.cfg
// (0: none) and what the text belongs to, e.g. "areaacs of area FIDO.OS2".
struct Source {
  int line = 0;
  std::string subject;
};

// Traces places of the composed msgarea.ctl back to the lines of tolvane.cfg
// and the FastEcho areas they come from.
class Tracer {
 public:
  // expansion, where given, says where the text of composed comes from: the
  // composed file with what its Include lines bring in (which no line of
  // tolvane.cfg gives).
  Tracer(const core::Composition& composition, const maximus::CtlFile& composed,
         const core::ExpandedCtl* expansion = nullptr);

  // hint says what a finding there points at, where it is not the line
  // that writes the place.
  Source source_of(const CtlPlace& place, TraceHint hint = TraceHint::kWritingLine) const;

  // The notag or noorigin line that leaves the Tag (field kTag) or Origin
  // line (kOrigin) out of the entry at place; an empty subject where none
  // does.
  Source left_out_by(const CtlPlace& place, int field) const;

  // The FastEcho area whose entry stands at place; nullptr for none.
  const fastecho::FeArea* area_at(const CtlPlace& place) const;

  // The definition that wrote the division or entry at place; nullptr for
  // none. A definition with "division no" writes entries outside any.
  const core::Definition* definition_of(const CtlPlace& place) const;

  // The INCLUDE lines of tolvane.cfg, in the order of the Include lines
  // they wrote.
  const std::vector<int>& include_lines() const {
    return composition_.inputs.first_pass.lines.includes;
  }

 private:
  const core::ComposedEntry* entry_at(const CtlPlace& place) const;
  // Where text stands in the composed file as tolvane writes it; npos for
  // a text an included file brings in.
  std::size_t written_offset_of(const char* text) const;

  const core::Composition& composition_;
  const maximus::CtlFile& composed_;
  const core::ExpandedCtl* expansion_;
  std::vector<std::size_t> division_definitions_;  // per division written
  // Per division of composed: its place among those tolvane wrote, from 1;
  // 0 for one an included file brings in.
  std::vector<std::size_t> written_divisions_;
};

}  // namespace tolvane::core
