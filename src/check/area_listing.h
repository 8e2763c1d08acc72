#pragma once

#include <string>

#include "fastecho/fastecho_records.h"

namespace tolvane::check {

// The areas of a FastEcho image as an aligned table, as the converter
// sees them: number, tag, group, base, kind, AKA, levels, path, description.
std::string area_table(const fastecho::FastEchoImage& image);

// A starting tolvane.cfg for the FastEcho file at fastecho_path: one
// fegroup block per group that holds *.MSG or Squish areas.
std::string starter_config(const fastecho::FastEchoImage& image,
                           const std::string& fastecho_path);

}  // namespace tolvane::check
