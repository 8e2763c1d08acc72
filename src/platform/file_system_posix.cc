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

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/lock_wait.h"

#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_TEXT
#define O_TEXT 0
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

// Owner first: changing it may clear the set-id bits. A user may only give
// the file a group of their own; either failing is no error, the mode then
// follows what was kept.
void give_ownership_and_mode(int fd, const struct stat& original) {
  if (::fchown(fd, original.st_uid, original.st_gid) != 0) {
    (void)::fchown(fd, static_cast<uid_t>(-1), original.st_gid);
  }
  struct stat now {};
  if (::fstat(fd, &now) != 0) return;
  (void)::fchmod(fd, mode_granting_no_more(original, now));
}

// Runs of every user take one lock: flock needs no write access, so a lock
// file another user created serves (OS/2's runtime has fcntl locks alone).
LockAttempt try_lock(int fd) {
#ifdef __OS2__
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_SETLK, &whole) == 0) return LockAttempt::kTaken;
  if (errno == EACCES || errno == EAGAIN || errno == EINTR) {
    return LockAttempt::kHeldElsewhere;
  }
#else
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockAttempt::kTaken;
  if (errno == EWOULDBLOCK || errno == EINTR) return LockAttempt::kHeldElsewhere;
#endif
  return LockAttempt::kImpossible;  // no point in waiting
}

class PosixFileLock : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  // Closing the file releases the lock.
  ~PosixFileLock() override { ::close(fd_); }

 private:
  int fd_;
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

  // Created without any permission bit where there is an old file, then
  // given its owner, group and mode before anything is written.
  std::unique_ptr<OutputFile> create_replacing(const std::string& path,
                                               const std::string& target) override {
    struct stat original {};
    const bool replaces = ::stat(host_path(target).c_str(), &original) == 0;
    const int fd = ::open(host_path(path).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_TEXT,
                          replaces ? 0 : 0666);
    if (fd < 0) return nullptr;
    if (replaces) give_ownership_and_mode(fd, original);
    return std::make_unique<PosixOutputFile>(fd);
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

  LockResult lock(const std::string& path, std::chrono::milliseconds timeout) override {
    const std::string name = host_path(path);
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    const int first_error = fd < 0 ? errno : 0;
#ifndef __OS2__
    if (fd < 0 && errno == EACCES) fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
#endif
    LockResult result;
    if (fd < 0) {
      if (first_error == ENOENT || first_error == ENOTDIR) {
        result.failure = LockFailure::kNoDirectory;
      }
      return result;
    }
    result.failure = LockFailure::kHeldElsewhere;
    if (!wait_for_lock(timeout, [fd] { return try_lock(fd); })) {
      ::close(fd);
      return result;
    }
    result.held = std::make_unique<PosixFileLock>(fd);
    result.failure = LockFailure::kNone;
    return result;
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
    if (S_ISLNK(status.st_mode)) return false;
    return ::access(name.c_str(), W_OK) == 0 || ::access(name.c_str(), R_OK) == 0;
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
