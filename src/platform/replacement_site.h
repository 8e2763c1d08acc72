#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/move_into_place.h"
#include "platform/replacement_file.h"

namespace tolvane::platform {

// The names a directory's file is replaced under: "msgarea.ctl" with
// "msgarea.new", "msgarea.bak" and "msgarea.lck".
struct SiteNames {
  const char* file;
  const char* new_file;
  const char* backup;
  const char* lock;
};

// Where a run replaces a file: the file its name leads to, every link
// followed once, the new file beside that file, and the lock in its
// directory, which every run that replaces it takes, whatever directory
// led it there.
struct ReplacementSite {
  std::string name;         // the file as configured
  ReplacementNames names;   // the new file, the file replaced, the backup
  std::string lock;         // in the directory of the file replaced
  // The same inside the directory of the file replaced.
  ReplacementNames names_inside;
  std::string lock_inside;
};

// Why a file cannot be replaced where its name leads.
enum class SiteProblem {
  kNone,
  kDangling,     // the name is a link that leads nowhere
  kRefusedLink,  // a link on the way is one a run does not follow
  kNotAFile,     // it leads to a directory, a device or a pipe
};

struct SiteLookup {
  SiteProblem problem = SiteProblem::kNone;
  std::optional<ReplacementSite> site;  // where there is no problem
  std::optional<RefusedLink> refused;   // kRefusedLink: which link, and why
  std::string not_a_file;               // kNotAFile: what the name leads to
};

// The site of the file in directory. A file that is no link keeps the
// directory's own names; a link's target gets "<target>.new" and
// "<target>.bak" beside it. Only a regular file, or none, is replaced.
SiteLookup find_site(FileSystem& files, const std::string& directory, const SiteNames& names);

enum class SiteState {
  kHeld,              // locked, and the name still leads to the file locked
  kDangling,          // the name is a link that leads nowhere
  kRefusedLink,       // a link on the way is one a run does not follow
  kNotAFile,          // the name leads to no regular file
  kNoDirectory,       // the directory of the file is not there
  kLockUnopenable,    // the lock file cannot be opened at all
  kLockHeldElsewhere, // another run kept it for the whole wait
  kMoved,             // the name led elsewhere once the lock was taken
  kUnreachable,       // a directory on the way cannot be searched
};

// A site locked for one run, its directory held: the lock, the new file
// and the move are made in the directory that was checked, whatever a link
// on the way to it is turned to during the run. The lock goes with it.
class HeldSite {
 public:
  // Finds the site, holds its directory, takes its lock there (waiting up
  // to wait) and checks that the name still leads to that directory's file.
  static SiteState take(FileSystem& files, const std::string& directory, const SiteNames& names,
                        std::chrono::milliseconds wait, std::unique_ptr<HeldSite>& held);

  const ReplacementSite& site() const { return site_; }
  // The new file, beside the file replaced; nullptr when it cannot be made.
  std::unique_ptr<ReplacementFile> create_new_file() const;
  // The file replaced, copied whole under the first of names that is free
  // in its directory, never over a file; the name taken, or nothing where
  // every name is taken or the copy cannot be made.
  std::optional<std::string> keep_copy(const std::vector<std::string>& names) const;
  // The first bytes of the file replaced, at most count, read in the held
  // directory as the copy is made; empty where there is none.
  std::string first_bytes(std::size_t count) const;

 private:
  HeldSite(ReplacementSite site, std::unique_ptr<HeldDirectory> directory,
           std::unique_ptr<FileLock> lock)
      : site_(std::move(site)), directory_(std::move(directory)), lock_(std::move(lock)) {}
  ReplacementSite site_;
  std::unique_ptr<HeldDirectory> directory_;
  std::unique_ptr<FileLock> lock_;
};

// What a run would meet before writing, found without writing anything:
// kReady for a site a run could lock and write in; the lookup tells the
// site, where the name leads to one, or why it leads to none.
enum class SiteReadiness {
  kReady, kDangling, kRefusedLink, kNotAFile, kLockUnopenable, kNameTooLong,
  kNewFileUncreatable,
};
struct SiteProbe {
  SiteReadiness readiness;
  SiteLookup lookup;
};
SiteProbe probe_site(FileSystem& files, const std::string& directory, const SiteNames& names);

}  // namespace tolvane::platform
