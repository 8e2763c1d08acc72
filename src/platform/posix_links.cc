/*
 * Walks a path name one part at a time from the root or the working directory, with a queue of
 * parts still ahead and a prefix already known to hold no link. A link met on the way is judged by
 * its owner; its text is then split and put at the front of the queue, so that links within links
 * meet the same test. The walk ends with the first link refused, or with nothing once the queue is
 * empty or a step cannot be looked up.
 */
#include "platform/posix_links.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <vector>

namespace tolvane::platform {
namespace {

// As many links as the kernel follows in one name (Linux: 40).
constexpr int kMostLinks = 40;

// Empty parts are kept, for the walk to skip: "/a//b" gives "", "a", "" and "b".
std::deque<std::string> parts_of(const std::string& name) {
  std::deque<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    parts.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

std::string user_name(uid_t user) {
  if (const passwd* entry = ::getpwuid(user); entry != nullptr && entry->pw_name != nullptr) {
    return entry->pw_name;
  }
  return "user " + std::to_string(user);
}

std::string working_directory() {
  std::vector<char> room(4096);
  while (::getcwd(room.data(), room.size()) == nullptr) {
    if (errno != ERANGE || room.size() > (1u << 20)) return ".";
    room.resize(room.size() * 2);
  }
  const std::string directory = room.data();
  // The root becomes "", so that adding "/" and a part gives "/etc" and not "//etc".
  return directory == "/" ? "" : directory;
}

std::optional<std::string> link_text(const std::string& link, off_t size_hint) {
  // One byte more than expected: readlink() cuts a long text without an error, so only a result
  // shorter than the buffer is known to be whole.
  std::vector<char> text(static_cast<std::size_t>(size_hint > 0 ? size_hint : 255) + 1);
  for (;;) {
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < text.size()) {
      return std::string(text.data(), static_cast<std::size_t>(length));
    }
    text.resize(text.size() * 2);
  }
}

}  // namespace

std::optional<RefusedLink> first_refused_link(const std::string& host_name) {
  if (host_name.empty()) return std::nullopt;
  // The way walked so far holds no link; "" is the root.
  std::string walked = host_name[0] == '/' ? "" : working_directory();
  std::deque<std::string> ahead = parts_of(host_name);
  const uid_t me = ::geteuid();
  int links = 0;
  while (!ahead.empty()) {
    const std::string part = ahead.front();
    ahead.pop_front();
    if (part.empty() || part == ".") continue;
    // The way walked holds no link, so its parent is its own beginning
    // (the root's is the root); a way not known from the root goes on.
    if (part == ".." && (walked.empty() || walked[0] == '/')) {
      // "/a/b" becomes "/a"; "/a" and "" both become "", the root.
      walked.erase(std::min(walked.size(), walked.find_last_of('/')));
      continue;
    }
    const std::string here = walked + "/" + part;
    struct stat link {};
    if (::lstat(here.c_str(), &link) != 0) return std::nullopt;
    if (!S_ISLNK(link.st_mode)) {
      walked = here;
      continue;
    }
    struct stat target {};
    // The count ends a walk round a loop of links; stat() fails for a link that leads nowhere.
    if (++links > kMostLinks || ::stat(here.c_str(), &target) != 0) return std::nullopt;
    if (link.st_uid != me && link.st_uid != 0 && link.st_uid != target.st_uid) {
      return RefusedLink{here, "belongs to " + user_name(link.st_uid) + ", neither to this user (" +
                                   user_name(me) + ") nor to the owner of what it leads to (" +
                                   user_name(target.st_uid) + ")"};
    }
    const std::optional<std::string> text = link_text(here, link.st_size);
    if (!text || text->empty()) return std::nullopt;
    std::deque<std::string> followed = parts_of(*text);
    // With "l" leading to "x/y", the rest of "l/c" becomes x, y, c. A relative text goes on from
    // walked, the directory that holds the link.
    ahead.insert(ahead.begin(), followed.begin(), followed.end());
    if ((*text)[0] == '/') walked = "";
  }
  return std::nullopt;
}

}  // namespace tolvane::platform
