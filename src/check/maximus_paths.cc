#include "check/maximus_paths.h"

#include <algorithm>
#include <vector>

#include "check/ctl_reader.h"
#include "platform/host_path.h"

namespace tolvane::check {
namespace {

using platform::PathKind;

std::vector<std::string> elements_of(const std::string& path) {
  std::vector<std::string> elements;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) elements.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return elements;
}

std::string joined(const std::string& directory, const std::string& name) {
  return directory == "/" ? "/" + name : directory + "/" + name;
}

// The name in directory that equals wanted but for letter case and has the
// kind asked for; the first in byte order, so that the answer is stable.
std::string other_case_in(platform::FileSystem& files, const std::string& directory,
                          const std::string& wanted, PathKind kind) {
  std::vector<std::string> names = files.names_in(directory);
  std::sort(names.begin(), names.end());
  const std::string key = upper_case(wanted);
  for (const std::string& name : names) {
    if (name != wanted && upper_case(name) == key &&
        files.kind_of(joined(directory, name)) == kind) {
      return name;
    }
  }
  return "";
}

}  // namespace

std::string unix_path_of(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
  std::string opened(path);
  std::replace(opened.begin(), opened.end(), '\\', '/');
  return opened;
}

BaseLookup look_up_base(platform::FileSystem& files, const std::string& base,
                        bool is_directory, bool case_blind) {
  const PathKind wanted = is_directory ? PathKind::kDirectory : PathKind::kFile;
  if (files.kind_of(base) == wanted) return {BaseState::kThere, ""};
  if (!case_blind) return {BaseState::kMissing, ""};
  // Element by element from the root, each as written where it is there,
  // else in another letter case.
  const std::vector<std::string> elements = elements_of(base);
  std::string at = "/";
  bool other_case = false;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const PathKind kind = i + 1 < elements.size() ? PathKind::kDirectory : wanted;
    const std::string as_written = joined(at, elements[i]);
    if (files.kind_of(as_written) == kind) {
      at = as_written;
      continue;
    }
    const std::string found = other_case_in(files, at, elements[i], kind);
    if (found.empty()) return {BaseState::kMissing, ""};
    at = joined(at, found);
    other_case = true;
  }
  return other_case ? BaseLookup{BaseState::kOtherCase, at} : BaseLookup{BaseState::kMissing, ""};
}

}  // namespace tolvane::check
