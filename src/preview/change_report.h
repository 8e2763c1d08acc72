#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maximus/compiled_area.h"
#include "maximus/ctl_reader.h"
#include "preview/changes.h"

// How changes are told to a sysop.
namespace tolvane::preview {

// 'text': a value as a change quotes it.
std::string quoted(std::string_view text);

// "area FidoNet.OS2 (FIDO.OS2)": the name Maximus knows, and the tag.
std::string area_label(const maximus::CtlFile& file, const AreaAt& at, maximus::Host host);

// "msgarea.ctl:12: change: ..." and, with a cause, "  from: tolvane.cfg:4, ...".
std::string format_change(const Change& change, const std::string& ctl_name,
                          const std::string& config_name);

// The closing line: the changes counted per kind, and the widenings.
std::string changes_summary(const std::vector<Change>& changes);

}  // namespace tolvane::preview
