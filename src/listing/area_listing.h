#pragma once

#include <string>

#include "fastecho/fastecho_records.h"
#include "platform/host_path.h"

namespace tolvane::listing {

// The areas of a FastEcho image as an aligned table, as the converter
// sees them: number, tag, group, base, kind, AKA, levels, path, description.
std::string area_table(const fastecho::FastEchoImage& image);

// The starting definition of one FastEcho group, with the comment line in
// front of it; empty for a group without *.MSG or Squish areas.
std::string starter_definition(const fastecho::FastEchoImage& image, int group);

// A starting tolvane.cfg for the FastEcho file at fastecho_path: one
// fegroup block per group that holds *.MSG or Squish areas; on a POSIX
// host a PATHMAP example for FastEcho's drive-letter paths.
std::string starter_config(const fastecho::FastEchoImage& image,
                           const std::string& fastecho_path, platform::PathRules rules);

}  // namespace tolvane::listing
