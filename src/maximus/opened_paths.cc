/*
 * Translates configured paths to the form a UNIX build opens and finds out whether a message base
 * is on disk. A look-up first asks for the exact name and, only if that fails and case_blind_ is
 * set, walks the path from the root trying other letter cases. Kinds, directory listings and
 * finished look-ups are each cached and never refreshed, so a BaseFinder does not notice later
 * changes on disk.
 */
#include "maximus/opened_paths.h"

#include <algorithm>
#include <vector>

#include "maximus/ctl_syntax.h"
#include "platform/host_path.h"

namespace tolvane::maximus {
namespace {

using platform::PathKind;

// Empty elements are dropped, so "/msg//os2/" gives "msg" and "os2".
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
  // The root already ends in a slash; adding another would give "//msg".
  return directory == "/" ? "/" + name : directory + "/" + name;
}

}  // namespace

Host host_of(platform::PathRules rules) {
  return rules == platform::PathRules::kPosix ? Host::kUnix : Host::kOs2OrWindows;
}

Host this_host() { return host_of(platform::host_path_rules()); }

std::string unix_path_of(std::string_view path) {
  // "C:\msg\os2" loses "C:" here and becomes "/msg/os2" below.
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
  std::string opened(path);
  std::replace(opened.begin(), opened.end(), '\\', '/');
  return opened;
}

PathKind BaseFinder::kind_of(const std::string& path) {
  const auto known = kinds_.find(path);
  if (known != kinds_.end()) return known->second;
  return kinds_.emplace(path, files_.kind_of(path)).first->second;
}

// The name in directory that equals wanted but for letter case and has the
// kind asked for; the first in byte order, so that the answer is stable.
std::string BaseFinder::other_case_in(const std::string& directory, const std::string& wanted,
                                      PathKind kind) {
  auto listing = listings_.find(directory);
  if (listing == listings_.end()) {
    std::vector<std::string> names = files_.names_in(directory);
    std::sort(names.begin(), names.end());
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    // std::move is only a cast, so upper_case still reads the full name before emplace_back moves
    // it, whichever argument is evaluated first.
    for (std::string& name : names) keyed.emplace_back(upper_case(name), std::move(name));
    listing = listings_.emplace(directory, std::move(keyed)).first;
  }
  const std::string key = upper_case(wanted);
  for (const auto& [upper, name] : listing->second) {
    // The caller has already tried the name as written, so it is skipped; the kind is asked last,
    // and only for names that match.
    if (upper == key && name != wanted && kind_of(joined(directory, name)) == kind) return name;
  }
  return "";
}

BaseLookup BaseFinder::look_up(const std::string& base, bool is_directory) {
  // The slash keeps a file and a directory of the same name apart in lookups_.
  const std::string key = base + (is_directory ? "/" : "");
  const auto known = lookups_.find(key);
  if (known != lookups_.end()) return known->second;
  const PathKind wanted = is_directory ? PathKind::kDirectory : PathKind::kFile;
  BaseLookup lookup;
  if (kind_of(base) == wanted) {
    lookup.state = BaseState::kThere;
  } else if (case_blind_) {
    // Element by element from the root, each as written where it is
    // there, else in another letter case.
    const std::vector<std::string> elements = elements_of(base);
    std::string at = "/";
    bool other_case = false;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      // Everything before the last element has to be a directory; only the last has the kind asked
      // for.
      const PathKind kind = i + 1 < elements.size() ? PathKind::kDirectory : wanted;
      const std::string as_written = joined(at, elements[i]);
      if (kind_of(as_written) == kind) {
        at = as_written;
        continue;
      }
      const std::string found = other_case_in(at, elements[i], kind);
      if (found.empty()) {
        // An earlier element may have matched in another case; clearing the flag makes a path that
        // breaks off here count as missing.
        other_case = false;
        break;
      }
      at = joined(at, found);
      // Stays set when later elements match as written: for "/MSG/os2.sqd" with "/msg/os2.sqd" on
      // disk, only the first element differs.
      other_case = true;
    }
    if (other_case) lookup = BaseLookup{BaseState::kOtherCase, at};
  }
  return lookups_.emplace(key, lookup).first->second;
}

}  // namespace tolvane::maximus
