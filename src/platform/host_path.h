#pragma once

#include <string>
#include <string_view>

namespace tolvane::platform {

// Joins a directory and a file name with a backslash, the separator the
// configuration uses on every host; an empty directory gives the name alone.
std::string join_path(std::string_view directory, std::string_view file_name);

// The form of a configured path that the host's file system understands: on
// POSIX hosts every backslash is a directory separator.
std::string host_path(std::string_view path);

}  // namespace tolvane::platform
