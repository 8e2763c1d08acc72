#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "maximus/ctl_reader.h"
#include "platform/file_system.h"

namespace tolvane::core {

// A file an Include line names, as Maximus's compiler finds it.
struct IncludedCtl {
  enum class State {
    kRead,
    kMissing,     // nothing is there
    kUnreadable,  // it cannot be opened, is no regular file, or a read failed
    kWithheld,    // a root run, and msgarea.ctl's owner may not read it
  };
  std::string path;  // where it was looked for
  State state = State::kMissing;
  std::string why;   // kWithheld: the reason, in a sysop's words
  maximus::CtlFile ctl;  // as read, where it was
};

// A msgarea.ctl and the files its Include lines bring in, each file read
// once however often it is included, nesting followed without recursion:
// for each Include line of each file, the file it names, or none where it
// names a file that is being read already (a loop, which the compiler
// would follow for ever). What a file brings in counts each time it is
// included, as the compiler stores it each time.
class IncludeGraph {
 public:
  static constexpr std::size_t kLoop = static_cast<std::size_t>(-1);

  struct Node {
    std::shared_ptr<const IncludedCtl> file;  // nullptr for the file the graph is of
    std::vector<std::size_t> named;  // per Include line: the node of the file it names, or kLoop
    std::uint64_t areas = 0;         // what it holds and brings in, at most UINT64_MAX
    std::uint64_t divisions = 0;
  };

  // The graph of ctl with no included file read: a tool that compares
  // files of its own making.
  static IncludeGraph without_includes(const maximus::CtlFile& ctl);

  // nodes()[0] is the file the graph is of.
  const std::vector<Node>& nodes() const { return nodes_; }
  const maximus::CtlFile& ctl_of(std::size_t node) const {
    return node == 0 ? *main_ : nodes_[node].file->ctl;
  }

 private:
  friend class IncludeReader;
  const maximus::CtlFile* main_ = nullptr;
  std::vector<Node> nodes_;
};

// How included files are read.
struct IncludeReading {
  bool statements = false;  // areas read whole, else as outlines
  bool keep_cr = false;     // lines read as Maximus for UNIX reads CR LF
  std::string owner_of;     // a root run reads only what its owner could; empty: all
};

// Reads included files for graphs of one run, each file once for all of
// them: an Include both the old msgarea.ctl and the new one keep is the
// same file. A relative name is looked for in directory (that of
// msgarea.ctl).
class IncludeReader {
 public:
  IncludeReader(platform::FileSystem& files, std::string directory, IncludeReading how)
      : files_(files), directory_(std::move(directory)), how_(std::move(how)) {}

  // The graph of ctl, read from path, which must outlive it.
  IncludeGraph graph_of(const maximus::CtlFile& ctl, const std::string& path);

 private:
  std::shared_ptr<const IncludedCtl> file_at(const std::string& path);

  platform::FileSystem& files_;
  std::string directory_;
  IncludeReading how_;
  std::unordered_map<std::string, std::shared_ptr<const IncludedCtl>> read_;
};

// Where an Include name is looked for: itself where absolute, else in
// directory.
std::string include_path(const std::string& name, const std::string& directory);

}  // namespace tolvane::core
