/*
 * Supplies FileSystem's defaults for holding a file's place and copying a file, built from its
 * other virtual calls.
 */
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
  // The target must begin with prefix: given prefix "areas/", target "areas/a.ctl" leaves "a.ctl"
  // as the file.
  const std::string prefix = beside(*target, "");
  place.file = target->substr(prefix.size());
  place.directory = std::make_unique<PathDirectory>(files, prefix);
  place.failure = HoldFailure::kNone;
  return place;
}

HeldPlace FileSystem::hold_place_of(const std::string& path) { return hold_by_name(*this, path); }

bool FileSystem::copy_new(const std::string& from, const std::string& to) {
  if (exists(to)) return false;
  const std::unique_ptr<InputFile> in = open_input(from);
  if (!in) return false;
  std::unique_ptr<OutputFile> out = create_replacing(to, from);
  if (!out) return false;
  if (copy_whole(*in, *out)) return true;
  // copy_whole has already closed out, whichever step failed.
  remove(to);
  return false;
}

bool copy_whole(InputFile& in, OutputFile& out) {
  unsigned char buffer[64 * 1024];
  bool ok = true;
  for (;;) {
    const std::size_t got = in.read(buffer, sizeof buffer);
    if (got > 0 && !out.write(reinterpret_cast<const char*>(buffer), got)) ok = false;
    // A short read means end or failure, which failed() tells apart below; a file of 65536 bytes
    // takes two reads, the second getting 0.
    if (got < sizeof buffer || !ok) break;
  }
  ok = ok && !in.failed() && out.sync();
  // close() stands first so that it runs even after a failure.
  return out.close() && ok;
}

}  // namespace tolvane::platform
