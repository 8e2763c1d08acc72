#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
  std::string why;   // kWithheld: the reason, in a sysop's words; kUnreadable:
                     // the message of the failed read ("Error reading ...")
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

  // nodes()[0] is the file the graph is of.
  const std::vector<Node>& nodes() const { return nodes_; }
  const maximus::CtlFile& ctl_of(std::size_t node) const {
    return node == 0 ? *main_ : nodes_[node].file->ctl;
  }
  // The first included file that is there but could not be read; nullptr
  // for none. Its read failed as any input's may: the mode ends with it.
  const IncludedCtl* unreadable() const;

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

// The text Maximus's compiler reads for a file: each Include line the
// graph could follow read as the lines of the file it names, those of the
// files that one includes too; an Include of a file that is not there, or
// of one being read already, stays as it stands. And where each line of
// that text comes from.
class ExpandedCtl {
 public:
  // Where a run of lines of the text comes from: file nullptr for the file
  // the graph is of; through, the index of that file's Include line the run
  // came in by (npos for the file's own lines).
  struct Piece {
    int first_line;       // in the text, from 1
    int lines;
    const IncludedCtl* file;
    int file_first_line;  // in that file
    std::size_t through;
    std::size_t offset;   // of the run in the text
    std::size_t file_offset;  // of the run in its file
  };

  std::string text;
  std::vector<Piece> pieces;  // in the order of the text

  // The piece a line of the text stands in.
  const Piece& piece_of(int line) const;
  // The offset in the file of the graph of a byte of the text from it;
  // npos for a byte of an included file.
  std::size_t main_offset_of(std::size_t offset) const;
};

// The expansion of graph; nothing where it would hold more than bound
// bytes (files that include each other many times over: the compiler would
// read them so).
std::optional<ExpandedCtl> expand(const IncludeGraph& graph, std::size_t bound);

// Where an Include name is looked for: itself where absolute, else in
// directory.
std::string include_path(const std::string& name, const std::string& directory);

}  // namespace tolvane::core
