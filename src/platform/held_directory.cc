#include "platform/held_directory.h"

#include "platform/host_path.h"

namespace tolvane::platform {

HeldPlace hold_by_name(FileSystem& files, const std::string& path) {
  HeldPlace place;
  if (files.refused_link(path)) {
    place.failure = HoldFailure::kRefusedLink;
    return place;
  }
  const std::optional<std::string> target = files.final_target(path);
  if (!target) {
    place.failure = HoldFailure::kDangling;
    return place;
  }
  const std::string prefix = beside(*target, "");
  place.file = target->substr(prefix.size());
  place.directory = std::make_unique<PathDirectory>(files, prefix);
  place.failure = HoldFailure::kNone;
  return place;
}

HeldPlace FileSystem::hold_place_of(const std::string& path) { return hold_by_name(*this, path); }

}  // namespace tolvane::platform
