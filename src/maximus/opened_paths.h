#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/host_path.h"

namespace tolvane::maximus {

// The Maximus build that reads the file: for UNIX, or for OS/2 and Windows.
enum class Host { kUnix, kOs2OrWindows };

// The build that runs on a host of these path rules, and on this host.
Host host_of(platform::PathRules rules);
Host this_host();

// How Maximus for UNIX opens a Path, compiler and BBS alike: a leading drive
// letter goes (the first two characters when the second is ':') and every
// '\' is read as '/'; letter case is kept.
std::string unix_path_of(std::string_view path);

enum class BaseState { kThere, kMissing, kOtherCase };

struct BaseLookup {
  BaseState state = BaseState::kMissing;
  std::string found;  // kOtherCase: the name on disk
};

// Looks for message bases where Maximus will. A file holds thousands of
// areas, often in one directory and, with several definitions of a group,
// the same base many times: what the disk said is kept for the run.
class BaseFinder {
 public:
  // case_blind also looks for a name in other letter case, as a POSIX
  // host, whose names keep their case, may hold it.
  BaseFinder(platform::FileSystem& files, bool case_blind)
      : files_(files), case_blind_(case_blind) {}

  // base is the Squish base's .sqd file (a file) or the *.MSG directory, an
  // absolute path with '/'. Links are followed; a link that leads nowhere
  // or the wrong kind of file counts as missing.
  BaseLookup look_up(const std::string& base, bool is_directory);

 private:
  platform::PathKind kind_of(const std::string& path);
  std::string other_case_in(const std::string& directory, const std::string& wanted,
                            platform::PathKind kind);

  platform::FileSystem& files_;
  bool case_blind_;
  std::unordered_map<std::string, platform::PathKind> kinds_;
  // Each directory's names, sorted, with their upper-case forms.
  std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>> listings_;
  std::unordered_map<std::string, BaseLookup> lookups_;
};

}  // namespace tolvane::maximus
