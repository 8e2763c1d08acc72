/*
 * Keeps files as byte strings in a map, so that code written against the file system interface can
 * run without a disk, and makes a chosen operation of a run fail. The injector numbers operations
 * as they come, passes them to the file system it wraps unless their turn to fail has come, and
 * then calls the after_each hook. The files and directories it hands out are wrapped in turn and
 * report to the same injector, so one count and one log run through opens, reads, writes and
 * directory calls alike. These wrappers hold plain references, so the injector and the file system
 * must outlive them.
 */
#include "memory_file_system.h"

#include "memory_file.h"

#include <new>

namespace tolvane::testing {
namespace {

// Nothing is buffered here: bytes are in the map as soon as write returns, which is why sync and
// close have nothing to do.
class MemoryOutputFile : public platform::OutputFile {
 public:
  MemoryOutputFile(MemoryFileSystem& files, std::string path)
      : files_(files), path_(std::move(path)) {}
  bool write(const char* data, std::size_t size) override {
    // The entry is looked up by name at each write, not held. Finish writing before renaming the
    // path: a later write would start a new entry under the old name.
    files_.files[path_].append(data, size);
    return true;
  }
  bool sync() override { return true; }
  bool close() override { return true; }

 private:
  MemoryFileSystem& files_;
  std::string path_;
};

// Gives a successful LockResult an object to own. It excludes nobody: a second lock on the same
// path succeeds as well.
class NoLock : public platform::FileLock {};

class CountedOutputFile : public platform::OutputFile {
 public:
  CountedOutputFile(FaultInjector& injector, std::unique_ptr<platform::OutputFile> inner)
      : injector_(injector), inner_(std::move(inner)) {}
  bool write(const char* data, std::size_t size) override {
    // A write made to fail does not reach the inner file, so none of its bytes arrive.
    return injector_.counted(FileOperation::kWrite, [&] { return inner_->write(data, size); });
  }
  bool sync() override {
    return injector_.counted(FileOperation::kSync, [&] { return inner_->sync(); });
  }
  bool close() override {
    // A repeated close is not an operation: it leaves the count alone, so later operations keep
    // their numbers, and returns true whatever the first close returned.
    if (closed_) return true;
    closed_ = true;
    // A failed close still lets the file go.
    const bool allowed = injector_.proceed(FileOperation::kClose);
    const bool closed = inner_->close();
    // Runs for a close made to fail too, since the inner file has been closed by then and the hook
    // can check the resulting state.
    injector_.done(FileOperation::kClose);
    return allowed && closed;
  }

 private:
  FaultInjector& injector_;
  std::unique_ptr<platform::OutputFile> inner_;
  bool closed_ = false;
};

// An input file whose every read is an operation: one made to fail reports
// an error, or, as a short read, gives half of what was asked for.
class CountedInputFile : public platform::InputFile {
 public:
  CountedInputFile(FaultInjector& injector, std::unique_ptr<platform::InputFile> inner)
      : injector_(injector), inner_(std::move(inner)) {}
  bool seek_to(std::uint64_t offset) override { return inner_->seek_to(offset); }
  // Read through, so that each skip is a read that can fail.
  bool seek_forward(std::uint64_t count) override { return read_past(count); }

 protected:
  std::optional<std::size_t> read_some(unsigned char* buffer, std::size_t size) override {
    if (injector_.proceed(FileOperation::kRead)) {
      // A genuine error of the inner file is passed on as an error without calling the hook, which
      // only sees reads that went through.
      const std::size_t got = inner_->read(buffer, size);
      if (inner_->failed()) return std::nullopt;
      injector_.done(FileOperation::kRead);
      return got;
    }
    if (injector_.kind() == FaultKind::kError) return std::nullopt;
    // The short read: a request for 4096 bytes becomes 2048, one for 5 becomes 2. A request for 1
    // stays 1, because half of it would be 0, and a count of 0 reads as the end of the file.
    return inner_->read(buffer, size > 1 ? size / 2 : size);
  }

 private:
  FaultInjector& injector_;
  std::unique_ptr<platform::InputFile> inner_;
};

// A held directory whose every call is an operation of the injector.
class CountedDirectory : public platform::HeldDirectory {
 public:
  CountedDirectory(FaultInjector& injector, std::unique_ptr<platform::HeldDirectory> inner)
      : injector_(injector), inner_(std::move(inner)) {}

  std::unique_ptr<platform::InputFile> open_input(const std::string& name) override {
    return injector_.counted_open([&] { return inner_->open_input(name); });
  }
  std::unique_ptr<platform::OutputFile> create_exclusive(const std::string& name) override {
    return injector_.counted_create([&] { return inner_->create_exclusive(name); });
  }
  std::unique_ptr<platform::OutputFile> create_replacing(const std::string& name,
                                                         const std::string& target) override {
    return injector_.counted_create([&] { return inner_->create_replacing(name, target); });
  }
  void give_attributes_of(const std::string& target, const std::string& name) override {
    inner_->give_attributes_of(target, name);
  }
  bool copy_new(const std::string& from, const std::string& to) override {
    // The whole copy is one create operation; the reads and writes inside it get no numbers of
    // their own.
    return injector_.counted(FileOperation::kCreate, [&] { return inner_->copy_new(from, to); });
  }
  bool exists(const std::string& name) override { return inner_->exists(name); }
  bool rename(const std::string& from, const std::string& to) override {
    return injector_.counted(FileOperation::kRename, [&] { return inner_->rename(from, to); });
  }
  bool remove(const std::string& name) override {
    return injector_.counted(FileOperation::kRemove, [&] { return inner_->remove(name); });
  }
  bool sync(const std::string& name) override {
    return injector_.counted(FileOperation::kSyncDirectory, [&] { return inner_->sync(name); });
  }
  // A lock made to fail is a lock file that cannot be opened.
  platform::LockResult lock(const std::string& name, std::chrono::milliseconds timeout,
                            const std::string& like) override {
    if (!injector_.proceed(FileOperation::kLock)) return platform::LockResult{};
    auto lock = inner_->lock(name, timeout, like);
    injector_.done(FileOperation::kLock);
    return lock;
  }
  bool rename_replaces() const override { return inner_->rename_replaces(); }
  bool is(const platform::HeldDirectory& other) const override {
    // The other directory must be unwrapped first, so that the inner directories compare each
    // other and not a wrapper. One that is not wrapped by this class counts as different.
    const auto* counted = dynamic_cast<const CountedDirectory*>(&other);
    return counted != nullptr && inner_->is(*counted->inner_);
  }

 private:
  FaultInjector& injector_;
  std::unique_ptr<platform::HeldDirectory> inner_;
};

}  // namespace

std::unique_ptr<platform::InputFile> MemoryFileSystem::open_input(const std::string& path) {
  const auto found = files.find(path);
  if (found == files.end()) return nullptr;
  // The reader gets its own copy of the bytes, so later writes, renames or removals in the map do
  // not change what an open file returns.
  return std::make_unique<MemoryInputFile>(found->second);
}

std::unique_ptr<platform::OutputFile> MemoryFileSystem::create_exclusive(
    const std::string& path) {
  if (files.count(path) > 0) return nullptr;
  // Inserts an empty entry, so the file exists before its first write and a second exclusive
  // create of the path fails.
  files[path];
  return std::make_unique<MemoryOutputFile>(*this, path);
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  const auto found = files.find(from);
  if (found == files.end()) return false;
  if (!rename_replaces_ && files.count(to) > 0) return false;
  // The bytes are taken out before the entry is erased, and stored only afterwards. With from
  // equal to to on a replacing host, the file thus survives with its contents.
  std::string bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
  return true;
}

platform::LockResult MemoryFileSystem::lock(const std::string& path, std::chrono::milliseconds,
                                            const std::string&) {
  // Leaves an empty lock file if there was none and keeps the contents of an existing one. The
  // entry stays when the lock object is destroyed.
  files[path];
  return platform::LockResult{std::make_unique<NoLock>(), platform::LockFailure::kNone};
}

namespace {

// The name of an entry directly in directory, if path lies below it.
std::string name_below(const std::string& directory, const std::string& path) {
  // The trailing slash keeps "mail" from matching "mailbox/a"; the root already ends in one.
  const std::string prefix = directory == "/" ? "/" : directory + "/";
  if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) return "";
  // For "mail" and "mail/in/a" the prefix has 5 characters and the next slash is at 7, so 2
  // characters are taken: "in". With no further slash find gives npos, and the still huge length
  // makes substr run to the end.
  return path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
}

}  // namespace

platform::PathKind MemoryFileSystem::kind_of(const std::string& path) {
  if (files.count(path) > 0) return platform::PathKind::kFile;
  if (directories.count(path) > 0) return platform::PathKind::kDirectory;
  for (const auto& [name, bytes] : files) {
    // A directory may be implied by a file below it: "mail" is one if "mail/a" exists, but not on
    // account of "mailbox".
    if (name.size() > path.size() && name.compare(0, path.size(), path) == 0 &&
        name[path.size()] == '/') {
      return platform::PathKind::kDirectory;
    }
  }
  return platform::PathKind::kNothing;
}

std::vector<std::string> MemoryFileSystem::names_in(const std::string& directory) {
  // The set sorts the names and folds duplicates: "mail/in/a" and "mail/in/b" both give "in".
  std::set<std::string> names;
  for (const auto& [name, bytes] : files) names.insert(name_below(directory, name));
  for (const std::string& name : directories) names.insert(name_below(directory, name));
  // name_below answers "" for paths that are not below the directory, and these all collapse into
  // this one entry.
  names.erase("");
  return {names.begin(), names.end()};
}

const char* operation_name(FileOperation operation) {
  switch (operation) {
    case FileOperation::kOpenInput: return "open";
    case FileOperation::kRead: return "read";
    case FileOperation::kCreate: return "create";
    case FileOperation::kWrite: return "write";
    case FileOperation::kSync: return "sync";
    case FileOperation::kClose: return "close";
    case FileOperation::kRename: return "rename";
    case FileOperation::kRemove: return "remove";
    case FileOperation::kSyncDirectory: return "sync directory";
    case FileOperation::kLock: return "lock";
    case FileOperation::kQuery: return "query";
  }
  return "?";
}

bool FaultInjector::proceed(FileOperation operation) {
  log_.push_back(operation);
  // The operation is logged first, so the log's size is its number counted from 1 and a fail_at_
  // of 0 matches none. With 3, the first two pass, the third fails and the fourth passes again.
  if (log_.size() != fail_at_) return true;
  failed_ = true;
  failed_kind_ = operation;
  const bool makes_an_object = operation == FileOperation::kOpenInput ||
                               operation == FileOperation::kCreate ||
                               operation == FileOperation::kLock;
  // Thrown after the failure is recorded, so log() and failed() still tell of it once the
  // exception has left the caller.
  if (kind_ == FaultKind::kOutOfMemory && makes_an_object) throw std::bad_alloc();
  return false;
}

std::unique_ptr<platform::InputFile> FaultInjector::counted_open(
    const std::function<std::unique_ptr<platform::InputFile>()>& open) {
  if (!proceed(FileOperation::kOpenInput)) return nullptr;
  auto file = open();
  // The hook also runs when the inner open found no file: the operation was carried out, only its
  // answer was null.
  done(FileOperation::kOpenInput);
  if (!file) return nullptr;
  return std::make_unique<CountedInputFile>(*this, std::move(file));
}

std::unique_ptr<platform::InputFile> FaultInjector::open_input(const std::string& path) {
  return counted_open([&] { return inner_.open_input(path); });
}

std::unique_ptr<platform::OutputFile> FaultInjector::counted_create(
    const std::function<std::unique_ptr<platform::OutputFile>()>& create) {
  // A create made to fail returns before the inner file system is asked, so it leaves no new file
  // behind.
  if (!proceed(FileOperation::kCreate)) return nullptr;
  auto file = create();
  done(FileOperation::kCreate);
  if (!file) return nullptr;
  return std::make_unique<CountedOutputFile>(*this, std::move(file));
}

std::unique_ptr<platform::OutputFile> FaultInjector::create_exclusive(
    const std::string& path) {
  return counted_create([&] { return inner_.create_exclusive(path); });
}

std::unique_ptr<platform::OutputFile> FaultInjector::create_replacing(
    const std::string& path, const std::string& target) {
  return counted_create([&] { return inner_.create_replacing(path, target); });
}

bool FaultInjector::rename(const std::string& from, const std::string& to) {
  return counted(FileOperation::kRename, [&] { return inner_.rename(from, to); });
}

bool FaultInjector::remove(const std::string& path) {
  return counted(FileOperation::kRemove, [&] { return inner_.remove(path); });
}

bool FaultInjector::sync_directory_of(const std::string& path) {
  return counted(FileOperation::kSyncDirectory, [&] { return inner_.sync_directory_of(path); });
}

// A lock made to fail is a lock file that cannot be opened.
platform::LockResult FaultInjector::lock(const std::string& path,
                                         std::chrono::milliseconds timeout,
                                         const std::string& like) {
  if (!proceed(FileOperation::kLock)) return platform::LockResult{};
  auto lock = inner_.lock(path, timeout, like);
  done(FileOperation::kLock);
  return lock;
}

platform::HeldPlace FaultInjector::hold_place_of(const std::string& path) {
  platform::HeldPlace place = inner_.hold_place_of(path);
  // Holding the place is not counted itself; only calls on the directory are. A place without a
  // directory goes back unchanged.
  if (place.directory) {
    place.directory = std::make_unique<CountedDirectory>(*this, std::move(place.directory));
  }
  return place;
}

}  // namespace tolvane::testing
