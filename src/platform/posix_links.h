#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace tolvane::platform {

// A descriptor closed with its owner.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The way to a file walked part by part, each directory opened as it is
// reached and each link followed by its text at the moment it is read, so
// that what the walk checked is what it holds. A link is followed only
// where it belongs to this user, to root, or to the owner of what it leads
// to: the rule Linux's protected_symlinks applies in sticky directories,
// here in every directory.
struct PosixWalk {
  UniqueFd directory;  // where the last part stands, held
  std::string file;    // the last part (a link's target's own name)
  HoldFailure failure = HoldFailure::kNone;
  std::optional<RefusedLink> refused;  // kRefusedLink: which link, and why
};
PosixWalk walk_to_file(const std::string& host_name);

// The first link on the way to host_name, its directories' included, that
// the walk refuses. Nothing where every link may be followed, or where the
// way ends before a link (what is missing is told elsewhere).
std::optional<RefusedLink> first_refused_link(const std::string& host_name);

// For a root run: why the owner of reference (or of its directory, where it
// is not there) could not open host_name for reading, found by a child
// process that takes that owner's ids and tries; nothing where he could or
// where the run is no root run.
std::optional<std::string> withheld_from_owner(const std::string& host_name,
                                               const std::string& reference);

}  // namespace tolvane::platform
