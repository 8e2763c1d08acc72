#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_file.h"

namespace tolvane::platform {

// A file being written in the host's text mode. Every call may fail; the
// caller decides what a failure means.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual bool write(const char* data, std::size_t size) = 0;
  // Brings what was written to the disk.
  virtual bool sync() = 0;
  virtual bool close() = 0;
};

// Copies what in holds to out, brings it to the disk and closes out;
// false where a read, a write, the sync or the close failed.
bool copy_whole(InputFile& in, OutputFile& out);

// An advisory lock, held until it is destroyed; a crashed holder never
// keeps it.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Why a lock was not taken: its directory is not there, the lock file
// cannot be opened at all, or another holder kept it for the whole wait.
enum class LockFailure { kNone, kNoDirectory, kUnopenable, kHeldElsewhere };

struct LockResult {
  std::unique_ptr<FileLock> held;
  LockFailure failure = LockFailure::kUnopenable;
  explicit operator bool() const { return held != nullptr; }
};

// What stands under a name, links followed; kUnreachable when the name
// cannot be looked up (a directory on the way this user may not search).
enum class PathKind { kNothing, kFile, kDirectory, kOther, kUnreachable };

// A link on the way to a file that a run does not follow, and why.
struct RefusedLink {
  std::string link;  // as the host names it
  std::string why;   // "belongs to bbs, neither to this user (root) nor to ..."
};

// The directory a file is replaced in, held for one run: the lock, the new
// file and the moves are made by names inside it, so that a link on the way
// to it that is turned later leads none of them elsewhere. Names are plain
// file names, without a directory.
class HeldDirectory {
 public:
  virtual ~HeldDirectory() = default;
  // As FileSystem's calls of the same names, inside this directory; a
  // link in it is neither opened nor written through.
  virtual std::unique_ptr<InputFile> open_input(const std::string& name) = 0;
  virtual std::unique_ptr<OutputFile> create_exclusive(const std::string& name) = 0;
  virtual std::unique_ptr<OutputFile> create_replacing(const std::string& name,
                                                       const std::string& target) = 0;
  virtual void give_attributes_of(const std::string& target, const std::string& name) = 0;
  // Copies from, byte for byte, into a new file to (never over a file
  // there), granting no one what from does not; false where it cannot.
  virtual bool copy_new(const std::string& from, const std::string& to) = 0;
  virtual bool exists(const std::string& name) = 0;
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  virtual bool remove(const std::string& name) = 0;
  // Makes the last rename of name here survive a power cut.
  virtual bool sync(const std::string& name) = 0;
  virtual LockResult lock(const std::string& name, std::chrono::milliseconds timeout,
                          const std::string& like) = 0;
  virtual bool rename_replaces() const = 0;
  // Whether other holds this very directory.
  virtual bool is(const HeldDirectory& other) const = 0;
};

// Why the directory of a file could not be held.
enum class HoldFailure { kNone, kNoDirectory, kUnreachable, kRefusedLink, kDangling };

// The directory a file finally stands in, held, and the file's own name in
// it (a link's target's name where the name is a link).
struct HeldPlace {
  std::unique_ptr<HeldDirectory> directory;
  std::string file;
  HoldFailure failure = HoldFailure::kNoDirectory;
  explicit operator bool() const { return directory != nullptr; }
};

// The file operations of a run. Paths are given as the configuration names
// them; each host translates them by its own path rule.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // nullptr when the file cannot be opened or is a directory.
  virtual std::unique_ptr<InputFile> open_input(const std::string& path) = 0;
  // Creates a new file; fails when the name exists, so a link planted
  // under it is never followed.
  virtual std::unique_ptr<OutputFile> create_exclusive(const std::string& path) = 0;
  // The same for the file that will replace target: before its first byte
  // it grants no one what target does not (its mode or a narrower one, its
  // access list, its owner and group where the host permits); nullptr too
  // where that cannot be done or target cannot be looked at. Hosts without
  // such bits create it as create_exclusive does.
  virtual std::unique_ptr<OutputFile> create_replacing(const std::string& path,
                                                       const std::string& target) {
    (void)target;
    return create_exclusive(path);
  }
  // Gives the complete new file what else of target the host keeps (the
  // attributes of Windows); nothing elsewhere.
  virtual void give_attributes_of(const std::string& target, const std::string& path) {
    (void)target;
    (void)path;
  }
  // As HeldDirectory's copy_new, by paths; the default copies through
  // open_input and create_replacing.
  virtual bool copy_new(const std::string& from, const std::string& to);
  virtual bool exists(const std::string& path) = 0;
  // The host's rename; whether it can replace an existing file is
  // rename_replaces().
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  virtual bool remove(const std::string& path) = 0;
  // Makes the last rename in path's directory survive a power cut.
  virtual bool sync_directory_of(const std::string& path) = 0;
  // Locks path, creating it empty if need be, waiting up to timeout for
  // another holder. A lock file of another user that this one may read
  // serves; one that is a link, or no regular file, is not opened. A lock
  // file made here gets the owner, group and read and write bits of like
  // (of its directory where like is not there), where the host permits, so
  // that every user who may replace like can take it.
  virtual LockResult lock(const std::string& path, std::chrono::milliseconds timeout,
                          const std::string& like) = 0;
  // Whether this user could create a file in path's directory, or open an
  // existing path for a lock, without doing it: for tools that write
  // nothing. Hosts that cannot tell say yes.
  virtual bool may_create_beside(const std::string& path) {
    (void)path;
    return true;
  }
  virtual bool may_open_lock(const std::string& path) {
    (void)path;
    return true;
  }
  // Whether a file could be made under path's name at all: its last part
  // and the whole within what the host takes.
  virtual bool name_fits(const std::string& path) {
    (void)path;
    return true;
  }
  virtual bool rename_replaces() const = 0;
  // The file a name stands for: path itself, or the file a symbolic link
  // there leads to (links followed to the end), as a native name (see
  // host_path.h): the host's own, taken as it stands. Nothing when the link
  // leads nowhere. Hosts without links give path.
  virtual std::optional<std::string> final_target(const std::string& path) {
    return path;
  }
  // The first link on the way to path (its directories' included) that a
  // run does not follow: one that belongs to neither this user, nor the
  // system's administrator, nor the owner of what it leads to. A link
  // another user planted could turn the run onto a file of this one's.
  // Hosts without owners of links say nothing.
  virtual std::optional<RefusedLink> refused_link(const std::string& path) {
    (void)path;
    return std::nullopt;
  }
  // Holds the directory path's file stands in: every link on the way, the
  // file's own name included, followed as refused_link allows at the very
  // moment it is followed, and each directory opened as it is reached, so
  // that the directory held is the one checked. Hosts without directory
  // handles hold it by its name (see held_directory.h).
  virtual HeldPlace hold_place_of(const std::string& path);
  // Where a root run reads path for a report on reference (msgarea.ctl, or
  // its directory where it is not there): why reference's owner could not
  // read path, so that the report shows nothing of a file only root may
  // read. Nothing where the owner could, or where the run is no root run;
  // hosts without owners say nothing.
  virtual std::optional<std::string> withheld_from_owner_of(const std::string& path,
                                                            const std::string& reference) {
    (void)path;
    (void)reference;
    return std::nullopt;
  }
  // Queries for tools that look at what Maximus will find; a name that
  // exists counts as a file unless the host says more.
  virtual PathKind kind_of(const std::string& path) {
    return exists(path) ? PathKind::kFile : PathKind::kNothing;
  }
  // The size of a file, where the host tells it: room to read it into.
  virtual std::optional<std::uint64_t> size_of(const std::string& path) {
    (void)path;
    return std::nullopt;
  }
  // The names in a directory, in no order; none where it cannot be read.
  virtual std::vector<std::string> names_in(const std::string& directory) {
    (void)directory;
    return {};
  }
};

// The host's own file system.
FileSystem& host_file_system();

}  // namespace tolvane::platform
