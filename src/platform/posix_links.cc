/*
 * Finds the directory and last name that a POSIX path leads to, one part at a time, and follows a
 * symbolic link only if its owner passes a test. Walker holds the directory reached as an open
 * descriptor and looks up the next part relative to it, so a directory renamed behind it does not
 * divert the walk. The text of a link is walked by the same code, with one link count and one
 * failure shared by the nested walks. walk_to_file returns the held directory and name or the
 * reason for stopping. Apart from this, withheld_from_owner tries in a child process whether
 * another user can open a file.
 */
#include "platform/posix_links.h"

#include "platform/posix_at.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
// A directory on the way needs only to be searched, not read.
#ifdef O_PATH
#define TOLVANE_O_SEARCH O_PATH
#else
// Without O_PATH a directory on the way must be readable as well as searchable.
#define TOLVANE_O_SEARCH O_RDONLY
#endif

namespace tolvane::platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test a self-assignment would close the very descriptor it is to keep.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// As many links as the kernel follows in one name (Linux: 40).
constexpr int kMostLinks = 40;

std::string user_name(uid_t user) {
  if (const passwd* entry = ::getpwuid(user); entry != nullptr && entry->pw_name != nullptr) {
    // getpwuid reuses its storage, so the name is copied into the string returned; may_follow can
    // therefore use several results in one message.
    return entry->pw_name;
  }
  return "user " + std::to_string(user);
}

std::string working_directory() {
  std::vector<char> room(4096);
  while (::getcwd(room.data(), room.size()) == nullptr) {
    // The room doubles from 4096 bytes, and the last try has 2 MiB; after that, or on another
    // error, "." stands for the directory.
    if (errno != ERANGE || room.size() > (1u << 20)) return ".";
    room.resize(room.size() * 2);
  }
  const std::string directory = room.data();
  // The root is shown as "" because each part is added with a slash before it: "/" would make
  // "//srv".
  return directory == "/" ? "" : directory;
}

std::vector<std::string> parts_of(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = text.find('/', start);
    // For the last part slash is npos, and substr cuts the excess length at the end of the text.
    // "a//b/" gives "a", "", "b", "", and an empty text gives one empty part, so the result is
    // never empty.
    parts.emplace_back(text.substr(start, slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

HoldFailure failure_of(int error) {
  return error == ENOENT || error == ENOTDIR ? HoldFailure::kNoDirectory
                                             : HoldFailure::kUnreachable;
}

// The owner is compared too, since may_follow judges a link by it.
bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_uid == b.st_uid;
}

// A directory reached, and its name as a sysop would read it.
struct Reached {
  UniqueFd fd;
  std::string shown;
};

// Serves one name: links_, failure_ and refused_ are not reset between walks. walk and follow call
// each other for links within links, and kMostLinks bounds that recursion.
class Walker {
 public:
  // Walks text from start to the directory its last part stands in; a last
  // part that is a link is followed too. False where the way ends.
  bool walk(Reached start, std::string_view text, Reached& directory, std::string& last) {
    Reached at = std::move(start);
    if (!text.empty() && text[0] == '/') {
      // An absolute text, be it the name given or that of a link, drops the start; at then holds
      // the root.
      at = Reached{UniqueFd(::open("/", TOLVANE_O_SEARCH | O_DIRECTORY | O_CLOEXEC)), ""};
      if (!at.fd) return fail(failure_of(errno));
    }
    std::vector<std::string> parts = parts_of(text);
    // "dir/" or "dir/." names the directory itself.
    const bool ends_in_directory = parts.back().empty() || parts.back() == ".";
    std::vector<std::string> steps;
    for (std::string& part : parts) {
      if (!part.empty() && part != ".") steps.push_back(std::move(part));
    }
    // "a/b" steps into a and leaves b as the last name; "a/b/" steps into both and gives "." in b.
    const bool names_directory = steps.empty() || ends_in_directory;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const bool last_part = i + 1 == steps.size() && !names_directory;
      if (last_part) return reach_last(std::move(at), steps[i], directory, last);
      if (!step_into(at, steps[i])) return false;
    }
    directory = std::move(at);
    last = ".";
    return true;
  }

  HoldFailure failure() const { return failure_; }
  std::optional<RefusedLink>& refused() { return refused_; }

 private:
  bool fail(HoldFailure failure) {
    failure_ = failure;
    return false;
  }

  // Into the directory part names in at; at becomes it.
  bool step_into(Reached& at, const std::string& part) {
    if (part == "..") {
      // Opened from the directory held, so ".." after a link is the parent of where the link led,
      // not of where the link stands.
      UniqueFd parent(::openat(at.fd.get(), "..", TOLVANE_O_SEARCH | O_DIRECTORY | O_CLOEXEC));
      if (!parent) return fail(failure_of(errno));
      // A way known from the root loses its last part; the root's parent is the root.
      std::string shown = at.shown;
      // "/srv/max" becomes "/srv", and "/srv" becomes "", the root. A relative "." cannot be
      // shortened and becomes "./..".
      if (shown.empty() || shown[0] != '/') {
        if (!shown.empty()) shown += "/..";
      } else {
        shown.erase(shown.find_last_of('/'));
      }
      at = Reached{std::move(parent), std::move(shown)};
      return true;
    }
    for (;;) {
      struct stat status {};
      if (::fstatat(at.fd.get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return fail(failure_of(errno));
      }
      if (S_ISLNK(status.st_mode)) return follow_into(at, part, status);
      if (!S_ISDIR(status.st_mode)) return fail(HoldFailure::kNoDirectory);
      // O_NOFOLLOW matters although the part was just seen to be a directory: a link put there
      // since would otherwise be followed without passing may_follow.
      UniqueFd next(::openat(at.fd.get(), part.c_str(),
                             TOLVANE_O_SEARCH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      // Turned into a link since it was looked at: look again.
      if (!next && errno == ELOOP && ++links_ <= kMostLinks) continue;
      if (!next) return fail(failure_of(errno));
      at = Reached{std::move(next), at.shown + "/" + part};
      return true;
    }
  }

  // The directory the link part in at leads to, if the link may be followed.
  bool follow_into(Reached& at, const std::string& part, const struct stat& link) {
    Reached where;
    std::string name;
    if (!follow(at, part, link, where, name)) return false;
    UniqueFd next(::openat(where.fd.get(), name.c_str(),
                           TOLVANE_O_SEARCH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next) return fail(errno == ENOENT || errno == ELOOP ? HoldFailure::kDangling
                                                             : failure_of(errno));
    struct stat target {};
    // The owner is taken from the descriptor opened, so the directory judged is the one that at
    // will hold.
    if (::fstat(next.get(), &target) != 0) return fail(failure_of(errno));
    if (!may_follow(at, part, link, target)) return false;
    at = Reached{std::move(next), name == "." ? where.shown : where.shown + "/" + name};
    return true;
  }

  bool reach_last(Reached at, const std::string& part, Reached& directory, std::string& last) {
    struct stat status {};
    if (::fstatat(at.fd.get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      // A missing last name is no failure: its directory and name are returned as for a file that
      // exists.
      if (errno != ENOENT) return fail(failure_of(errno));
    } else if (S_ISLNK(status.st_mode)) {
      Reached where;
      std::string name;
      if (!follow(at, part, status, where, name)) return false;
      struct stat target {};
      // The nested walk accepts a missing last name, so whether the link leads to anything is
      // settled here.
      if (::fstatat(where.fd.get(), name.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0 ||
          S_ISLNK(target.st_mode)) {
        return fail(HoldFailure::kDangling);
      }
      if (!may_follow(at, part, status, target)) return false;
      // The result names the file the link leads to, in that file's own directory, and not the
      // link.
      directory = std::move(where);
      last = name;
      return true;
    }
    directory = std::move(at);
    last = part;
    return true;
  }

  // Walks the text of the link part in at (its status link) to where it
  // leads: the text read is the text of the link looked at.
  bool follow(const Reached& at, const std::string& part, const struct stat& link,
              Reached& where, std::string& name) {
    if (++links_ > kMostLinks) return fail(HoldFailure::kDangling);
    // readlinkat neither ends the text with a NUL nor tells that it was cut. One byte more than
    // expected makes this visible: a 10-byte text in 11 bytes of room is whole, while one that
    // fills the room may be cut and is read again in twice the room. Where st_size is 0, 255 is
    // the first guess.
    std::string text(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t length = ::readlinkat(at.fd.get(), part.c_str(), text.data(), text.size());
      if (length < 0) return fail(failure_of(errno));
      if (static_cast<std::size_t>(length) < text.size()) {
        text.resize(static_cast<std::size_t>(length));
        break;
      }
      text.resize(text.size() * 2);
    }
    struct stat again {};
    // The text was read by name, so a link exchanged in the meantime would supply a text whose
    // owner was not the one looked at.
    if (::fstatat(at.fd.get(), part.c_str(), &again, AT_SYMLINK_NOFOLLOW) != 0 ||
        !same_file(link, again) || text.empty()) {
      return fail(HoldFailure::kDangling);
    }
    // The nested walk takes over its start, while the callers still need at for may_follow; hence
    // a second descriptor for the same directory, from which a relative text is read.
    UniqueFd here(::openat(at.fd.get(), ".", TOLVANE_O_SEARCH | O_DIRECTORY | O_CLOEXEC));
    if (!here) return fail(failure_of(errno));
    return walk(Reached{std::move(here), at.shown}, text, where, name);
  }

  bool may_follow(const Reached& at, const std::string& part, const struct stat& link,
                  const struct stat& target) {
    // Run as user 0, a link of user 1000 is followed to a file of user 1000 but refused when it
    // leads to a file of user 0.
    if (link.st_uid == me_ || link.st_uid == 0 || link.st_uid == target.st_uid) return true;
    refused_ = RefusedLink{at.shown + "/" + part,
                           "belongs to " + user_name(link.st_uid) + ", neither to this user (" +
                               user_name(me_) + ") nor to the owner of what it leads to (" +
                               user_name(target.st_uid) + ")"};
    return fail(HoldFailure::kRefusedLink);
  }

  const uid_t me_ = ::geteuid();
  int links_ = 0;
  HoldFailure failure_ = HoldFailure::kNone;
  std::optional<RefusedLink> refused_;
};

}  // namespace

PosixWalk walk_to_file(const std::string& host_name) {
  PosixWalk result;
  if (host_name.empty()) {
    result.failure = HoldFailure::kNoDirectory;
    return result;
  }
  Walker walker;
  Reached start{UniqueFd(::open(".", TOLVANE_O_SEARCH | O_DIRECTORY | O_CLOEXEC)),
                host_name[0] == '/' ? "" : working_directory()};
  Reached directory;
  // An absolute name is walked from "/", so a working directory that cannot be opened matters only
  // to a relative one.
  if (!start.fd && host_name[0] != '/') {
    result.failure = failure_of(errno);
  } else if (walker.walk(std::move(start), host_name, directory, result.file)) {
    result.directory = std::move(directory.fd);
  } else {
    result.failure = walker.failure();
    result.refused = std::move(walker.refused());
  }
  return result;
}

std::optional<RefusedLink> first_refused_link(const std::string& host_name) {
  // Nothing is returned also where the walk failed for another reason; the directory held is
  // closed with the temporary result.
  return walk_to_file(host_name).refused;
}

// Forks a child that takes on the identity of the owner of reference and tries to open host_name;
// the exit code brings back the answer. Nothing is returned where the file opens, and also where
// the question does not arise or no owner can be found.
std::optional<std::string> withheld_from_owner(const std::string& host_name,
                                               const std::string& reference) {
  // Only root can take on another user's identity.
  if (::geteuid() != 0) return std::nullopt;
  struct stat owned {};
  if (::stat(reference.c_str(), &owned) != 0) {
    const std::size_t slash = reference.find_last_of('/');
    // The slash is kept so that "/x" gives "/" and not an empty name. The directory's owner stands
    // in when reference cannot be examined.
    const std::string directory = slash == std::string::npos ? "." : reference.substr(0, slash + 1);
    if (::stat(directory.c_str(), &owned) != 0) return std::nullopt;
  }
  if (owned.st_uid == 0) return std::nullopt;
  const std::string owner = user_name(owned.st_uid);
  const pid_t child = ::fork();
  if (child < 0) return "it cannot be tried as " + owner + ", who owns msgarea.ctl";
  if (child == 0) {
    // The owner's groups where the system knows him, else his file's group.
    gid_t groups[64];
    int count = 64;
    const passwd* entry = ::getpwuid(owned.st_uid);
    if (entry == nullptr ||
        ::getgrouplist(entry->pw_name, entry->pw_gid, groups, &count) < 0) {
      groups[0] = owned.st_gid;
      count = 1;
    }
    const gid_t group = entry != nullptr ? entry->pw_gid : owned.st_gid;
    // setuid comes last, as it gives up the rights that setgroups and setgid need.
    if (::setgroups(static_cast<std::size_t>(count), groups) != 0 || ::setgid(group) != 0 ||
        ::setuid(owned.st_uid) != 0) {
      ::_exit(2);
    }
    // The open is the test itself: the kernel weighs the directories on the way, the mode and any
    // access list for the new identity. O_NONBLOCK keeps a pipe without a writer from holding up
    // the child, and with it the waiting parent.
    const int fd = ::open(host_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    ::_exit(fd >= 0 ? 0 : 1);
  }
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so it is taken up again.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Any other ending counts as withheld, including exit code 2, where the identity could not be
  // changed.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  return owner + ", who owns msgarea.ctl, may not read it";
}

}  // namespace tolvane::platform
