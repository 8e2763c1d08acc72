// The file system of POSIX hosts (and of OS/2 through its POSIX runtime).
#include <dirent.h>
#include <fcntl.h>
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

  void take_permissions_of(const std::string& path) override {
    struct stat original {};
    if (::stat(host_path(path).c_str(), &original) != 0) return;
    // Owner first: changing it may clear the set-id bits. A user may only
    // give the file a group of their own; either failing is no error.
    if (::fchown(fd_, original.st_uid, original.st_gid) != 0) {
      (void)::fchown(fd_, static_cast<uid_t>(-1), original.st_gid);
    }
    (void)::fchmod(fd_, original.st_mode & 07777);
  }

  bool close() override {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

class PosixFileLock : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  // Closing the file releases the lock.
  ~PosixFileLock() override { ::close(fd_); }

 private:
  int fd_;
};

LockAttempt try_lock(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_SETLK, &whole) == 0) return LockAttempt::kTaken;
  if (errno == EACCES || errno == EAGAIN || errno == EINTR) {
    return LockAttempt::kHeldElsewhere;
  }
  return LockAttempt::kImpossible;  // no point in waiting
}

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

  std::unique_ptr<FileLock> lock(const std::string& path,
                                 std::chrono::milliseconds timeout) override {
    const int fd = ::open(host_path(path).c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    if (!wait_for_lock(timeout, [fd] { return try_lock(fd); })) {
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<PosixFileLock>(fd);
  }

  std::optional<std::string> final_target(const std::string& path) override {
    const std::string name = host_path(path);
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(name.c_str(), nullptr),
                                                          std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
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
