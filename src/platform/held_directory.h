#pragma once

#include <string>

#include "platform/file_system.h"

namespace tolvane::platform {

// A directory held by its name: each call looks the name up again, so a
// link on the way that is turned between two calls turns the later ones
// too. What hosts without directory handles (Windows, OS/2) can hold, and
// what the file systems of the tests hold. The names given are joined to
// prefix as they stand ("" for names that are whole paths).
class PathDirectory : public HeldDirectory {
 public:
  PathDirectory(FileSystem& files, std::string prefix)
      : files_(files), prefix_(std::move(prefix)) {}

  std::unique_ptr<InputFile> open_input(const std::string& name) override {
    return files_.open_input(prefix_ + name);
  }
  std::unique_ptr<OutputFile> create_exclusive(const std::string& name) override {
    return files_.create_exclusive(prefix_ + name);
  }
  std::unique_ptr<OutputFile> create_replacing(const std::string& name,
                                               const std::string& target) override {
    return files_.create_replacing(prefix_ + name, prefix_ + target);
  }
  void give_attributes_of(const std::string& target, const std::string& name) override {
    files_.give_attributes_of(prefix_ + target, prefix_ + name);
  }
  bool copy_new(const std::string& from, const std::string& to) override {
    return files_.copy_new(prefix_ + from, prefix_ + to);
  }
  bool exists(const std::string& name) override { return files_.exists(prefix_ + name); }
  bool rename(const std::string& from, const std::string& to) override {
    return files_.rename(prefix_ + from, prefix_ + to);
  }
  bool remove(const std::string& name) override { return files_.remove(prefix_ + name); }
  bool sync(const std::string& name) override { return files_.sync_directory_of(prefix_ + name); }
  LockResult lock(const std::string& name, std::chrono::milliseconds timeout,
                  const std::string& like) override {
    return files_.lock(prefix_ + name, timeout, prefix_ + like);
  }
  bool rename_replaces() const override { return files_.rename_replaces(); }
  bool is(const HeldDirectory& other) const override {
    const auto* by_name = dynamic_cast<const PathDirectory*>(&other);
    return by_name != nullptr && &by_name->files_ == &files_ && by_name->prefix_ == prefix_;
  }

 private:
  FileSystem& files_;
  std::string prefix_;
};

// The directory of path by its name, path's own name in it: what
// FileSystem::hold_place_of gives where the host holds no handles.
HeldPlace hold_by_name(FileSystem& files, const std::string& path);

}  // namespace tolvane::platform
