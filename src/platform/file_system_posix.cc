// The file system of POSIX hosts (and of OS/2 through its POSIX runtime).
#include <dirent.h>
#include <fcntl.h>
#ifndef __OS2__
#include <sys/file.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/held_directory.h"
#include "platform/input_file.h"
#include "platform/lock_wait.h"
#include "platform/posix_at.h"
#include "platform/posix_access_list.h"
#include "platform/posix_links.h"

#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_TEXT
#define O_TEXT 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif

namespace tolvane::platform {
namespace {

class PosixOutputFile : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}
  ~PosixOutputFile() override { close(); }

  bool write(const char* data, std::size_t size) override {
    while (size > 0) {
      const ssize_t written = ::write(fd_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return true;
  }

  bool sync() override { return ::fsync(fd_) == 0; }

  bool close() override {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Gives fd the owner and group of original where the host permits (a user
// may only give a file a group of their own; refused is no error) and then
// the permissions of the old file, whose access list is list, narrowed to
// what was kept. Owner first: changing it may clear the set-id bits. False
// where a step failed.
bool give_ownership_and_permissions(int fd, const std::optional<std::string>& list,
                                    const struct stat& original) {
  if (::fchown(fd, original.st_uid, original.st_gid) != 0) {
    if (errno != EPERM) return false;
    if (::fchown(fd, static_cast<uid_t>(-1), original.st_gid) != 0 && errno != EPERM) {
      return false;
    }
  }
  struct stat now {};
  return ::fstat(fd, &now) == 0 && give_permissions_of(list, original, now, fd);
}

// The new file name in the directory at (AT_FDCWD: a path), made without
// any permission bit where there is an old file target, then given its
// owner, group and permissions before anything is written; a step of that
// which fails leaves no new file. stat_flags: how target is looked at.
std::unique_ptr<OutputFile> create_replacing_at(int at, const std::string& name,
                                                const std::string& target, int stat_flags) {
  struct stat original {};
  const bool replaces = ::fstatat(at, target.c_str(), &original, stat_flags) == 0;
  // An old file that cannot be looked at is no missing one.
  if (!replaces && errno != ENOENT) return nullptr;
  if (replaces && !S_ISREG(original.st_mode)) return nullptr;
  const int fd = ::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_TEXT,
                          replaces ? 0 : 0666);
  if (fd < 0) return nullptr;
  if (replaces && !give_ownership_and_permissions(fd, access_list_at(at, target), original)) {
    ::close(fd);
    ::unlinkat(at, name.c_str(), 0);
    return nullptr;
  }
  return std::make_unique<PosixOutputFile>(fd);
}

// A lock file a run makes is like the file it guards (like, in the
// directory at), or where that is not there like its directory, so that
// its owner and whoever may write it can take the lock, whatever umask
// made it.
void make_lock_file_like(int fd, int at, const std::string& like) {
  struct stat reference {};
  if (::fstatat(at, like.c_str(), &reference, at == AT_FDCWD ? 0 : AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(reference.st_mode)) {
    bool found = false;
    if (at != AT_FDCWD) {
      found = ::fstat(at, &reference) == 0;
    } else {
      const std::size_t slash = like.find_last_of('/');
      const std::string directory = slash == std::string::npos ? "." : like.substr(0, slash + 1);
      found = ::stat(directory.c_str(), &reference) == 0;
    }
    if (!found) return;
  }
  if (::fchown(fd, reference.st_uid, reference.st_gid) != 0) {
    (void)::fchown(fd, static_cast<uid_t>(-1), reference.st_gid);
  }
  (void)::fchmod(fd, reference.st_mode & 0666);
}

#ifndef __OS2__
// The byte-range lock Wine's LockFileEx takes and honours (on its first
// byte), so that the Windows build under Wine and this one exclude each
// other: exclusive where the file is open for writing, shared where it is
// open for reading alone (then only a run that may write it is kept out).
// Where the host has no such lock, flock alone serves.
LockAttempt try_range_lock(int fd, bool writable) {
  struct flock first_byte {};
  first_byte.l_type = writable ? F_WRLCK : F_RDLCK;
  first_byte.l_whence = SEEK_SET;
  first_byte.l_start = 0;
  first_byte.l_len = 1;
#ifdef F_OFD_SETLK
  // Tied to this open file, not to the process: no other close frees it.
  if (::fcntl(fd, F_OFD_SETLK, &first_byte) == 0) return LockAttempt::kTaken;
  if (errno == EINVAL) {
    first_byte.l_pid = 0;
    if (::fcntl(fd, F_SETLK, &first_byte) == 0) return LockAttempt::kTaken;
  }
#else
  if (::fcntl(fd, F_SETLK, &first_byte) == 0) return LockAttempt::kTaken;
#endif
  if (errno == EACCES || errno == EAGAIN || errno == EINTR) return LockAttempt::kHeldElsewhere;
  return LockAttempt::kTaken;
}
#endif

// Runs of every user take one lock: flock needs no write access, so a lock
// file another user created serves (OS/2's runtime has fcntl locks alone).
// Neither is held while waiting for the other.
LockAttempt try_lock(int fd, bool writable) {
#ifdef __OS2__
  (void)writable;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_SETLK, &whole) == 0) return LockAttempt::kTaken;
  if (errno == EACCES || errno == EAGAIN || errno == EINTR) {
    return LockAttempt::kHeldElsewhere;
  }
#else
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    const LockAttempt range = try_range_lock(fd, writable);
    if (range != LockAttempt::kHeldElsewhere) return range;
    ::flock(fd, LOCK_UN);
    return range;
  }
  if (errno == EWOULDBLOCK || errno == EINTR) return LockAttempt::kHeldElsewhere;
#endif
  return LockAttempt::kImpossible;  // no point in waiting
}

// Opens a lock file name in the directory at without following a link and
// without waiting (a pipe there would block the open); -1 for anything but
// a regular file. created tells whether this open made it; writable, how it
// is open.
int open_lock_file(int at, const std::string& name, bool& created, bool& writable) {
  constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  created = false;
  writable = true;
  int fd = ::openat(at, name.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0666);
  if (fd >= 0) {
    created = true;
  } else if (errno == EEXIST) {
    fd = ::openat(at, name.c_str(), O_RDWR | kFlags);
#ifndef __OS2__
    if (fd < 0 && errno == EACCES) {
      writable = false;
      fd = ::openat(at, name.c_str(), O_RDONLY | kFlags);
    }
#endif
  }
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

class PosixFileLock : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  // Closing the file releases the lock.
  ~PosixFileLock() override { ::close(fd_); }

 private:
  int fd_;
};

// The lock of name in the directory at, made like like there.
LockResult lock_at(int at, const std::string& name, std::chrono::milliseconds timeout,
                   const std::string& like) {
  bool created = false;
  bool writable = true;
  const int fd = open_lock_file(at, name, created, writable);
  LockResult result;
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) result.failure = LockFailure::kNoDirectory;
    return result;
  }
  if (created) make_lock_file_like(fd, at, like);
  result.failure = LockFailure::kHeldElsewhere;
  if (!wait_for_lock(timeout, [fd, writable] { return try_lock(fd, writable); })) {
    ::close(fd);
    return result;
  }
  result.held = std::make_unique<PosixFileLock>(fd);
  result.failure = LockFailure::kNone;
  return result;
}

// A directory held by its descriptor: each name is looked up in it, and no
// link on the way to it is walked again.
class PosixHeldDirectory : public HeldDirectory {
 public:
  explicit PosixHeldDirectory(UniqueFd fd) : fd_(std::move(fd)) {
    if (::fstat(fd_.get(), &status_) != 0) status_ = {};
  }

  std::unique_ptr<InputFile> open_input(const std::string& name) override {
    const int fd =
        ::openat(fd_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return input_file_of_descriptor(fd);
  }

  std::unique_ptr<OutputFile> create_exclusive(const std::string& name) override {
    const int fd = ::openat(fd_.get(), name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_TEXT, 0666);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixOutputFile>(fd);
  }

  std::unique_ptr<OutputFile> create_replacing(const std::string& name,
                                               const std::string& target) override {
    return create_replacing_at(fd_.get(), name, target, AT_SYMLINK_NOFOLLOW);
  }

  void give_attributes_of(const std::string&, const std::string&) override {}

  bool copy_new(const std::string& from, const std::string& to) override {
    const std::unique_ptr<InputFile> in = open_input(from);
    if (!in) return false;
    std::unique_ptr<OutputFile> out = create_replacing_at(fd_.get(), to, from, AT_SYMLINK_NOFOLLOW);
    if (!out) return false;
    if (copy_whole(*in, *out)) return true;
    ::unlinkat(fd_.get(), to.c_str(), 0);
    return false;
  }

  bool exists(const std::string& name) override {
    struct stat status {};
    return ::fstatat(fd_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
  }

  bool rename(const std::string& from, const std::string& to) override {
    return ::renameat(fd_.get(), from.c_str(), fd_.get(), to.c_str()) == 0;
  }

  bool remove(const std::string& name) override {
    return ::unlinkat(fd_.get(), name.c_str(), 0) == 0;
  }

  // The descriptor may be one that only searches: the directory is opened
  // through it to be synced.
  bool sync(const std::string&) override {
    const int fd = ::openat(fd_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return (::close(fd) == 0) && synced;
  }

  LockResult lock(const std::string& name, std::chrono::milliseconds timeout,
                  const std::string& like) override {
    return lock_at(fd_.get(), name, timeout, like);
  }

  bool rename_replaces() const override { return true; }

  bool is(const HeldDirectory& other) const override {
    const auto* held = dynamic_cast<const PosixHeldDirectory*>(&other);
    return held != nullptr && held->status_.st_dev == status_.st_dev &&
           held->status_.st_ino == status_.st_ino;
  }

 private:
  UniqueFd fd_;
  struct stat status_ {};
};

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> open_input(const std::string& path) override {
    return open_input_file(path);
  }

  std::unique_ptr<OutputFile> create_exclusive(const std::string& path) override {
    const int fd = ::open(host_path(path).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_TEXT, 0666);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixOutputFile>(fd);
  }

  std::unique_ptr<OutputFile> create_replacing(const std::string& path,
                                               const std::string& target) override {
    return create_replacing_at(AT_FDCWD, host_path(path), host_path(target), 0);
  }

  bool exists(const std::string& path) override {
    struct stat status {};
    return ::lstat(host_path(path).c_str(), &status) == 0;
  }

  bool rename(const std::string& from, const std::string& to) override {
    return std::rename(host_path(from).c_str(), host_path(to).c_str()) == 0;
  }

  bool remove(const std::string& path) override {
    return std::remove(host_path(path).c_str()) == 0;
  }

  bool sync_directory_of(const std::string& path) override {
#ifdef __OS2__
    (void)path;
    return true;  // OS/2 has no directory to sync
#else
    std::string directory = host_path(path);
    const std::size_t slash = directory.find_last_of('/');
    directory = slash == std::string::npos ? "." : directory.substr(0, slash + 1);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return (::close(fd) == 0) && synced;
#endif
  }

  LockResult lock(const std::string& path, std::chrono::milliseconds timeout,
                  const std::string& like) override {
    return lock_at(AT_FDCWD, host_path(path), timeout, host_path(like));
  }

  HeldPlace hold_place_of(const std::string& path) override {
#ifdef TOLVANE_NO_AT_CALLS
    return hold_by_name(*this, path);
#endif
    PosixWalk walk = walk_to_file(host_path(path));
    HeldPlace place;
    place.failure = walk.failure;
    if (!walk.directory) return place;
    place.directory = std::make_unique<PosixHeldDirectory>(std::move(walk.directory));
    place.file = std::move(walk.file);
    return place;
  }

  bool may_create_beside(const std::string& path) override {
    std::string directory = host_path(path);
    const std::size_t slash = directory.find_last_of('/');
    directory = slash == std::string::npos ? "." : directory.substr(0, slash + 1);
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
  }

  bool may_open_lock(const std::string& path) override {
    const std::string name = host_path(path);
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) return errno == ENOENT && may_create_beside(path);
    if (!S_ISREG(status.st_mode)) return false;
    return ::access(name.c_str(), W_OK) == 0 || ::access(name.c_str(), R_OK) == 0;
  }

  bool name_fits(const std::string& path) override {
    const std::string name = host_path(path);
    const std::size_t slash = name.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    const std::size_t last_part = name.size() - (slash == std::string::npos ? 0 : slash + 1);
    const long name_max = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    const long path_max = ::pathconf(directory.c_str(), _PC_PATH_MAX);
    return (name_max <= 0 || last_part <= static_cast<std::size_t>(name_max)) &&
           (path_max <= 0 || name.size() < static_cast<std::size_t>(path_max));
  }

  std::optional<RefusedLink> refused_link(const std::string& path) override {
#ifdef TOLVANE_NO_AT_CALLS
    (void)path;
    return std::nullopt;  // no owners of links
#endif
    return first_refused_link(host_path(path));
  }

  std::optional<std::string> withheld_from_owner_of(const std::string& path,
                                                    const std::string& reference) override {
#ifdef TOLVANE_NO_AT_CALLS
    (void)path;
    (void)reference;
    return std::nullopt;
#else
    return withheld_from_owner(host_path(path), host_path(reference));
#endif
  }

  std::optional<std::string> final_target(const std::string& path) override {
    const std::string name = host_path(path);
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(name.c_str(), nullptr),
                                                          std::free);
    if (!resolved) return std::nullopt;
    return native_name(resolved.get());
  }

  PathKind kind_of(const std::string& path) override {
    struct stat status {};
    if (::stat(host_path(path).c_str(), &status) != 0) {
      return errno == ENOENT || errno == ENOTDIR ? PathKind::kNothing : PathKind::kUnreachable;
    }
    if (S_ISREG(status.st_mode)) return PathKind::kFile;
    if (S_ISDIR(status.st_mode)) return PathKind::kDirectory;
    return PathKind::kOther;
  }

  std::optional<std::uint64_t> size_of(const std::string& path) override {
    struct stat status {};
    if (::stat(host_path(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
      return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
  }

  std::vector<std::string> names_in(const std::string& directory) override {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(host_path(directory).c_str()),
                                                      ::closedir);
    if (!listing) return names;
    while (const dirent* entry = ::readdir(listing.get())) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    return names;
  }

  bool rename_replaces() const override {
#ifdef __OS2__
    return false;
#else
    return true;
#endif
  }
};

}  // namespace

FileSystem& host_file_system() {
  static PosixFileSystem file_system;
  return file_system;
}

}  // namespace tolvane::platform
