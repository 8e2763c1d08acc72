#pragma once

#include <filesystem>
#include <string>

namespace tolvane::testing {

// The whole content of a file, or nothing when it cannot be read.
std::string read_whole_file(const std::filesystem::path& path);

// Writes bytes as the whole content of a file, as they stand.
void write_whole_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tolvane::testing
