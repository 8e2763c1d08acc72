#include "platform/posix_access_list.h"

#include "platform/posix_at.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvane::platform {
namespace {

// The mode the new file may have when it could not be given the old one's
// owner or group: what was granted to them goes to nobody else.
mode_t mode_granting_no_more(const struct stat& original, const struct stat& now) {
  mode_t mode = original.st_mode & 07777;
  if (now.st_uid != original.st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
  if (now.st_gid != original.st_gid) {
    mode &= ~static_cast<mode_t>(S_ISGID);
    const mode_t others_as_group = static_cast<mode_t>((mode & 07) << 3);
    mode = static_cast<mode_t>((mode & ~static_cast<mode_t>(070)) | (mode & 070 & others_as_group));
  }
  return mode;
}

#ifdef __linux__

// The list as Linux stores it: a 4-byte version, then 8-byte entries of a
// tag, the permission bits and an id, little-endian.
constexpr char kAccessList[] = "system.posix_acl_access";
constexpr std::size_t kListHeader = 4;
constexpr std::size_t kEntrySize = 8;
constexpr std::uint16_t kGroupObject = 0x04;
constexpr std::uint16_t kMask = 0x10;
constexpr std::uint16_t kOther = 0x20;

bool has_no_list(int error) {
  return error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP;
}

// A list read by one of the getxattr calls, empty where there is none;
// nothing where it cannot be read.
template <typename Get>
std::optional<std::string> list_read_by(Get get) {
  for (;;) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return has_no_list(errno) ? std::optional<std::string>("") : std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t got = get(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return has_no_list(errno) ? std::optional<std::string>("") : std::nullopt;
  }
}

unsigned read_u16(const std::string& bytes, std::size_t at) {
  const auto byte = [&bytes](std::size_t i) { return unsigned{static_cast<unsigned char>(bytes[i])}; };
  return byte(at) | (byte(at + 1) << 8);
}

// The permission bits of the first entry with tag; none where there is none.
std::optional<unsigned> entry_bits(const std::string& list, std::uint16_t tag) {
  for (std::size_t at = kListHeader; at + kEntrySize <= list.size(); at += kEntrySize) {
    if (read_u16(list, at) == tag) return read_u16(list, at + 2) & 07u;
  }
  return std::nullopt;
}

// Where the new file's group is another, the owning group's entry gets no
// more than others do.
std::string for_the_new_group(std::string list, bool group_kept) {
  const unsigned others = entry_bits(list, kOther).value_or(0);
  for (std::size_t at = kListHeader; !group_kept && at + kEntrySize <= list.size();
       at += kEntrySize) {
    if (read_u16(list, at) != kGroupObject) continue;
    list[at + 2] = static_cast<char>(read_u16(list, at + 2) & others);
    list[at + 3] = '\0';
  }
  return list;
}

// What a default list of the directory gave the new file goes.
bool remove_access_list(int fd) {
  return ::fremovexattr(fd, kAccessList) == 0 || has_no_list(errno);
}

#endif

}  // namespace

std::optional<std::string> access_list_at(int at, const std::string& name) {
#ifdef __linux__
  if (at == AT_FDCWD) {
    return list_read_by([&](void* bytes, std::size_t size) {
      return ::getxattr(name.c_str(), kAccessList, bytes, size);
    });
  }
  // The file itself where it can be opened; else through the directory
  // held, by the name the kernel gives its descriptor.
  const int fd = ::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) {
    const std::optional<std::string> list = list_read_by([fd](void* bytes, std::size_t size) {
      return ::fgetxattr(fd, kAccessList, bytes, size);
    });
    ::close(fd);
    return list;
  }
  const std::string through = "/proc/self/fd/" + std::to_string(at) + "/" + name;
  return list_read_by([&](void* bytes, std::size_t size) {
    return ::lgetxattr(through.c_str(), kAccessList, bytes, size);
  });
#else
  (void)at;
  (void)name;
  return std::string();
#endif
}

bool give_permissions_of(const std::optional<std::string>& list, const struct stat& original,
                         const struct stat& now, int fd) {
  mode_t mode = mode_granting_no_more(original, now);
#ifdef __linux__
  if (!list || !remove_access_list(fd)) return false;
  if (::fchmod(fd, mode) != 0) return false;
  if (list->empty()) return true;
  const bool group_kept = now.st_gid == original.st_gid;
  const std::string given = for_the_new_group(*list, group_kept);
  if (::fsetxattr(fd, kAccessList, given.data(), given.size(), 0) == 0) return true;
  if (errno != ENOTSUP && errno != EOPNOTSUPP && errno != EPERM && errno != EINVAL) return false;
  // The mode alone: its group bits those the owning group and the mask
  // both allowed.
  unsigned group = entry_bits(given, kGroupObject).value_or(0);
  group &= entry_bits(given, kMask).value_or(07);
  mode = static_cast<mode_t>((mode & ~static_cast<mode_t>(070)) | (mode & (group << 3)));
  return ::fchmod(fd, mode) == 0;
#else
  (void)list;
  return ::fchmod(fd, mode) == 0;
#endif
}

}  // namespace tolvane::platform
