// The file system of Windows hosts.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <climits>

#include "platform/file_system.h"
#include "platform/lock_wait.h"

namespace tolvane::platform {
namespace {

class WindowsOutputFile : public OutputFile {
 public:
  explicit WindowsOutputFile(int fd) : fd_(fd) {}
  ~WindowsOutputFile() override { close(); }

  // Text mode: the runtime writes every LF as CR LF and counts the bytes
  // it was given.
  bool write(const char* data, std::size_t size) override {
    while (size > 0) {
      const unsigned chunk = size > INT_MAX / 2 ? INT_MAX / 2
                                                : static_cast<unsigned>(size);
      const int written = ::_write(fd_, data, chunk);
      if (written <= 0) return false;
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return true;
  }

  bool sync() override { return ::_commit(fd_) == 0; }

  bool close() override {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::_close(fd) == 0;
  }

 private:
  int fd_;
};

class WindowsFileLock : public FileLock {
 public:
  explicit WindowsFileLock(HANDLE handle) : handle_(handle) {}
  // Closing the handle releases the lock.
  ~WindowsFileLock() override { CloseHandle(handle_); }

 private:
  HANDLE handle_;
};

LockAttempt try_lock(HANDLE handle) {
  OVERLAPPED at{};
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                 &at) != 0) {
    return LockAttempt::kTaken;
  }
  return GetLastError() == ERROR_LOCK_VIOLATION ? LockAttempt::kHeldElsewhere
                                                : LockAttempt::kImpossible;
}

// The name a handle's file finally has, in the form a program opens it by.
std::optional<std::string> final_name_of(HANDLE handle) {
  char name[MAX_PATH * 2];
  const DWORD length = GetFinalPathNameByHandleA(handle, name, sizeof name, FILE_NAME_NORMALIZED);
  if (length == 0 || length >= sizeof name) return std::nullopt;
  std::string final_name(name, length);
  // "\\\\?\\C:\\..." names a drive path; "\\\\?\\UNC\\server\\..." a share.
  if (final_name.rfind("\\\\?\\UNC\\", 0) == 0) {
    final_name = "\\\\" + final_name.substr(8);
  } else if (final_name.rfind("\\\\?\\", 0) == 0) {
    final_name = final_name.substr(4);
  }
  return final_name;
}

// True when path, in full, is the name a handle's file finally has: no
// link or junction on the way leads elsewhere.
bool names_itself(const std::string& path, const std::string& final_name) {
  char full[MAX_PATH * 2];
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return length > 0 && length < sizeof full &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, full, static_cast<int>(length),
                        final_name.c_str(), static_cast<int>(final_name.size())) == CSTR_EQUAL;
}

bool running_under_wine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine hides a POSIX link that leads nowhere from every look at the name,
// yet a move would put a regular file in its place; only making a file
// under the name meets it. Made, the probe goes again at once.
bool is_link_wine_hides(const std::string& path) {
  if (!running_under_wine() || GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  const HANDLE probe = CreateFileA(path.c_str(), DELETE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return false;
  }
  return GetLastError() == ERROR_FILE_EXISTS;
}

HANDLE open_lock_file(const std::string& path, DWORD access, DWORD disposition) {
  return CreateFileA(path.c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

class WindowsFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> open_input(const std::string& path) override {
    return open_input_file(path);
  }

  // The runtime's own exclusive create: fopen's "x" is unknown to the
  // older runtime that MinGW links.
  std::unique_ptr<OutputFile> create_exclusive(const std::string& path) override {
    const int fd = ::_open(path.c_str(),
                           _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT,
                           _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    return std::make_unique<WindowsOutputFile>(fd);
  }

  // Under Wine a dangling link is refused here, before the first byte, as
  // the POSIX build refuses it before the lock.
  std::unique_ptr<OutputFile> create_replacing(const std::string& path,
                                               const std::string& target) override {
    if (is_link_wine_hides(target)) return nullptr;
    return create_exclusive(path);
  }

  // Byte for byte, attributes kept; never over a file there.
  bool copy_new(const std::string& from, const std::string& to) override {
    return CopyFileA(from.c_str(), to.c_str(), TRUE) != 0;
  }

  bool exists(const std::string& path) override {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  // One step, never remove-then-rename. A read-only target is the sysop's
  // word that it stays as it is; Windows refuses to replace it, and so does
  // this move on every Windows-like host.
  bool rename(const std::string& from, const std::string& to) override {
    const DWORD target = GetFileAttributesA(to.c_str());
    if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_READONLY)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    return MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }

  bool remove(const std::string& path) override {
    return DeleteFileA(path.c_str()) != 0;
  }

  // MOVEFILE_WRITE_THROUGH has already brought the move to the disk.
  bool sync_directory_of(const std::string&) override { return true; }

  // The lock file itself, never what a link or junction there leads to; a
  // lock file another user made serves where this one may read it.
  LockResult lock(const std::string& path, std::chrono::milliseconds timeout,
                  const std::string&) override {
    LockResult result;
    HANDLE handle = open_lock_file(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
      handle = open_lock_file(path, GENERIC_READ, OPEN_EXISTING);
    }
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_PATH_NOT_FOUND) result.failure = LockFailure::kNoDirectory;
      return result;
    }
    // A link planted under the lock's name (a reparse point, or a link that
    // Wine follows) is not the lock file.
    BY_HANDLE_FILE_INFORMATION information;
    const std::optional<std::string> final_name = final_name_of(handle);
    if (!GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        (final_name && !names_itself(path, *final_name))) {
      CloseHandle(handle);
      return result;
    }
    result.failure = LockFailure::kHeldElsewhere;
    if (!wait_for_lock(timeout, [handle] { return try_lock(handle); })) {
      CloseHandle(handle);
      return result;
    }
    result.held = std::make_unique<WindowsFileLock>(handle);
    result.failure = LockFailure::kNone;
    return result;
  }

  // A linked msgarea.ctl (a symbolic link or a junction on the way) stays
  // a link: the file it finally names is replaced.
  std::optional<std::string> final_target(const std::string& path) override {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      // A link that leads nowhere is still there as a link.
      WIN32_FIND_DATAA found;
      const HANDLE search = FindFirstFileA(path.c_str(), &found);
      if (search == INVALID_HANDLE_VALUE) return path;
      FindClose(search);
      return std::nullopt;
    }
    const HANDLE handle = CreateFileA(path.c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return path;
    const std::optional<std::string> target = final_name_of(handle);
    CloseHandle(handle);
    if (!target || names_itself(path, *target)) return path;
    return *target;
  }

  // Hidden, system, archive and not-indexed are the sysop's; read-only
  // stops the replacement before this.
  void give_attributes_of(const std::string& target, const std::string& path) override {
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    SetFileAttributesA(path.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
  }

  PathKind kind_of(const std::string& path) override {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kNothing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kDirectory : PathKind::kFile;
  }

  std::optional<std::uint64_t> size_of(const std::string& path) override {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return std::nullopt;
    }
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }

  bool rename_replaces() const override { return true; }
};

}  // namespace

FileSystem& host_file_system() {
  static WindowsFileSystem file_system;
  return file_system;
}

}  // namespace tolvane::platform
