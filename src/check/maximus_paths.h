#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tolvane::check {

// How Maximus for UNIX opens a Path, compiler and BBS alike: a leading drive
// letter goes (the first two characters when the second is ':') and every
// '\' is read as '/'; letter case is kept.
std::string unix_path_of(std::string_view path);

enum class BaseState { kThere, kMissing, kOtherCase };

struct BaseLookup {
  BaseState state = BaseState::kMissing;
  std::string found;  // kOtherCase: the name on disk
};

// Looks for a message base where Maximus will: base is the Squish base's
// .sqd file (a file) or the *.MSG directory, an absolute path with '/'.
// Links are followed; a link that leads nowhere or the wrong kind of file
// counts as missing. case_blind also looks for the name in other letter
// case, as a POSIX host, whose names keep their case, may hold it.
BaseLookup look_up_base(platform::FileSystem& files, const std::string& base,
                        bool is_directory, bool case_blind);

}  // namespace tolvane::check
