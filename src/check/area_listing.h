#pragma once

#include <string>

#include "fastecho/fastecho_records.h"
#include "platform/host_path.h"

namespace tolvane::check {

// The areas of a FastEcho image as an aligned table, as the converter
// sees them: number, tag, group, base, kind, AKA, levels, path, description.
std::string area_table(const fastecho::FastEchoImage& image);

// A starting tolvane.cfg for the FastEcho file at fastecho_path: one
// fegroup block per group that holds *.MSG or Squish areas; on a POSIX
// host a PATHMAP example for FastEcho's drive-letter paths.
std::string starter_config(const fastecho::FastEchoImage& image,
                           const std::string& fastecho_path, platform::PathRules rules);

}  // namespace tolvane::check
