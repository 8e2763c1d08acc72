#include "platform/host_path.h"

#include <algorithm>

namespace tolvane::platform {

std::string join_path(std::string_view directory, std::string_view file_name) {
  std::string path(directory);
  if (!path.empty()) path += '\\';
  path += file_name;
  return path;
}

std::string host_path(std::string_view path) {
  std::string translated(path);
#if !defined(_WIN32) && !defined(__OS2__) && !defined(__MSDOS__)
  std::replace(translated.begin(), translated.end(), '\\', '/');
#endif
  return translated;
}

}  // namespace tolvane::platform
