#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tolvane::testing {

// Files held in memory under the names the configuration gives, with the
// rename of either kind of host: one that replaces an existing file, or one
// that refuses to (OS/2, DOS).
class MemoryFileSystem : public platform::FileSystem {
 public:
  explicit MemoryFileSystem(bool rename_replaces = true)
      : rename_replaces_(rename_replaces) {}

  std::map<std::string, std::string> files;
  // Directories with '/' names; those that hold a file need not be listed.
  std::set<std::string> directories;

  std::unique_ptr<platform::InputFile> open_input(const std::string& path) override;
  std::unique_ptr<platform::OutputFile> create_exclusive(const std::string& path) override;
  bool exists(const std::string& path) override { return files.count(path) > 0; }
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override { return files.erase(path) > 0; }
  bool sync_directory_of(const std::string&) override { return true; }
  platform::LockResult lock(const std::string& path, std::chrono::milliseconds,
                            const std::string&) override;
  bool rename_replaces() const override { return rename_replaces_; }
  platform::PathKind kind_of(const std::string& path) override;
  std::vector<std::string> names_in(const std::string& directory) override;

 private:
  bool rename_replaces_;
};

// The kinds of file operation a run makes; each can be made to fail.
enum class FileOperation {
  kOpenInput, kRead, kCreate, kWrite, kSync, kClose, kRename, kRemove,
  kSyncDirectory, kLock,
  kQuery,  // what a path is, a file's size, where a link leads, a directory's names
};

// How the operation made to fail fails: as the host reports an error; for
// a read, by giving fewer bytes than asked for though the file goes on (as
// a read of a pipe or a network file may); or, for an operation that makes
// an object (open, create, lock), by running out of memory (std::bad_alloc).
enum class FaultKind { kError, kShortRead, kOutOfMemory };

const char* operation_name(FileOperation operation);

// Wraps a file system and fails its fail_at-th operation (counted from 1;
// 0 fails none). Queries (exists, rename_replaces) are not operations.
class FaultInjector : public platform::FileSystem {
 public:
  explicit FaultInjector(platform::FileSystem& inner, std::size_t fail_at = 0,
                         FaultKind kind = FaultKind::kError)
      : inner_(inner), fail_at_(fail_at), kind_(kind) {}

  FaultKind kind() const { return kind_; }

  std::size_t operations() const { return log_.size(); }
  // Every operation so far, in order, the failed one included.
  const std::vector<FileOperation>& log() const { return log_; }
  // The operation that was made to fail, if one was.
  const FileOperation* failed() const { return failed_ ? &failed_kind_ : nullptr; }
  // Called after every operation that went through, to check invariants.
  std::function<void(FileOperation)> after_each;

  // Counts one operation; false when it is the one to fail.
  bool proceed(FileOperation operation);
  void done(FileOperation operation) {
    if (after_each) after_each(operation);
  }
  // Runs one operation unless it is the one to fail: false then.
  template <typename Step>
  bool counted(FileOperation operation, Step run) {
    if (!proceed(operation)) return false;
    const bool ok = run();
    done(operation);
    return ok;
  }
  // Opens a file as an operation; its reads are ones too.
  std::unique_ptr<platform::InputFile> counted_open(
      const std::function<std::unique_ptr<platform::InputFile>()>& open);
  // Creates a file as an operation; its writes, sync and close are ones too.
  std::unique_ptr<platform::OutputFile> counted_create(
      const std::function<std::unique_ptr<platform::OutputFile>()>& create);

  std::unique_ptr<platform::InputFile> open_input(const std::string& path) override;
  std::unique_ptr<platform::OutputFile> create_exclusive(const std::string& path) override;
  std::unique_ptr<platform::OutputFile> create_replacing(const std::string& path,
                                                         const std::string& target) override;
  bool exists(const std::string& path) override { return inner_.exists(path); }
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  bool sync_directory_of(const std::string& path) override;
  platform::LockResult lock(const std::string& path, std::chrono::milliseconds timeout,
                            const std::string& like) override;
  bool rename_replaces() const override { return inner_.rename_replaces(); }
  void give_attributes_of(const std::string& target, const std::string& path) override {
    inner_.give_attributes_of(target, path);
  }
  bool may_create_beside(const std::string& path) override {
    return inner_.may_create_beside(path);
  }
  bool may_open_lock(const std::string& path) override { return inner_.may_open_lock(path); }
  bool name_fits(const std::string& path) override { return inner_.name_fits(path); }
  std::optional<platform::RefusedLink> refused_link(const std::string& path) override {
    return inner_.refused_link(path);
  }
  // A query that fails gives what the host gives where it cannot tell.
  std::optional<std::string> final_target(const std::string& path) override {
    return proceed(FileOperation::kQuery) ? answered(inner_.final_target(path)) : std::nullopt;
  }
  std::optional<std::string> withheld_from_owner_of(const std::string& path,
                                                    const std::string& reference) override {
    return inner_.withheld_from_owner_of(path, reference);
  }
  // The inner file system's, its calls counted as operations.
  platform::HeldPlace hold_place_of(const std::string& path) override;
  platform::PathKind kind_of(const std::string& path) override {
    return proceed(FileOperation::kQuery) ? answered(inner_.kind_of(path))
                                          : platform::PathKind::kUnreachable;
  }
  std::optional<std::uint64_t> size_of(const std::string& path) override {
    return proceed(FileOperation::kQuery) ? answered(inner_.size_of(path)) : std::nullopt;
  }
  std::vector<std::string> names_in(const std::string& directory) override {
    return proceed(FileOperation::kQuery) ? answered(inner_.names_in(directory))
                                          : std::vector<std::string>();
  }

 private:
  platform::FileSystem& inner_;
  std::size_t fail_at_;
  FaultKind kind_;
  std::vector<FileOperation> log_;
  template <typename Answer>
  Answer answered(Answer answer) {
    done(FileOperation::kQuery);
    return answer;
  }

  bool failed_ = false;
  FileOperation failed_kind_ = FileOperation::kOpenInput;
};

}  // namespace tolvane::testing
