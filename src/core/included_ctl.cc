/*
 * Follows the Include lines of a ctl file, in two stages. IncludeReader::graph_of visits every
 * file that can be reached, reads each path once and records which file each Include line names,
 * or that it would close a loop. expand then walks that graph and joins the texts into one, with a
 * list of pieces that lead from a line or an offset back to its source. Both walks keep their own
 * stack instead of recursing, and node 0 is the main file in both.
 */
#include "core/included_ctl.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/text_file.h"
#include "platform/host_path.h"

namespace tolvane::core {
namespace {

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  // Compared before adding, because the sum itself could wrap. Totals can grow that far: if each
  // file includes the next one twice, the count doubles at every level, and 64 levels over a
  // single area would make 2^64.
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                            : a + b;
}

std::uint64_t areas_held(const maximus::CtlFile& ctl) {
  std::uint64_t areas = 0;
  for (const maximus::CtlDivision& division : ctl.divisions) areas += division.areas.size();
  return areas;
}

}  // namespace

const ExpandedCtl::Piece& ExpandedCtl::piece_of(int line) const {
  const auto after = std::upper_bound(
      pieces.begin(), pieces.end(), line,
      [](int wanted, const Piece& piece) { return wanted < piece.first_line; });
  return after == pieces.begin() ? pieces.front() : *(after - 1);
}

std::size_t ExpandedCtl::main_offset_of(std::size_t offset) const {
  const auto after = std::upper_bound(
      pieces.begin(), pieces.end(), offset,
      [](std::size_t wanted, const Piece& piece) { return wanted < piece.offset; });
  if (after == pieces.begin()) return std::string::npos;
  const Piece& piece = *(after - 1);
  // Text that came from an included file has no place in the main file.
  if (piece.file != nullptr) return std::string::npos;
  // For a piece that begins at 120 in the expansion and at 80 in the main file, offset 130 gives
  // 90.
  return piece.file_offset + (offset - piece.offset);
}

std::optional<ExpandedCtl> expand(const IncludeGraph& graph, std::size_t bound) {
  ExpandedCtl out;
  // The files being read, each with where it stands: a stack of our own.
  struct Reading {
    std::size_t node;
    std::size_t at = 0;  // the next byte of its text
    int line = 1;        // the line there
    std::size_t next_include = 0;
    std::size_t through;
  };
  // The main file is reached through no Include line, hence npos.
  std::vector<Reading> reading = {{0, 0, 1, 0, std::string::npos}};
  int lines_out = 1;
  // Copies a run of a file's text into the expansion.
  const auto copy = [&](const Reading& from, std::string_view run) {
    if (run.empty()) return true;
    const IncludedCtl* file = from.node == 0 ? nullptr : graph.nodes()[from.node].file.get();
    out.pieces.push_back(ExpandedCtl::Piece{lines_out, 0, file, from.line, from.through,
                                            out.text.size(), from.at});
    out.text.append(run);
    // The compiler reads an included file's last line as a line.
    if (file != nullptr && out.text.back() != '\n') out.text += '\n';
    const int lines = static_cast<int>(std::count(run.begin(), run.end(), '\n'));
    out.pieces.back().lines = lines;
    lines_out += lines;
    // Tested after the run is appended, so the text can pass the bound by one run before the
    // expansion is given up.
    return out.text.size() <= bound;
  };
  while (!reading.empty()) {
    Reading& top = reading.back();
    const maximus::CtlFile& ctl = graph.ctl_of(top.node);
    const std::string_view text(*ctl.text);
    const IncludeGraph::Node& node = graph.nodes()[top.node];
    // The next Include line that names a file read: read in its place.
    std::size_t i = top.next_include;
    // An Include line that closes a loop or names a file that was not read is passed over, and so
    // stays in the copied text as it stands. kLoop must be tested first, since it is no index into
    // the nodes.
    while (i < ctl.includes.size() &&
           (node.named[i] == IncludeGraph::kLoop ||
            graph.nodes()[node.named[i]].file->state != IncludedCtl::State::kRead)) {
      ++i;
    }
    if (i == ctl.includes.size()) {
      // Copied out because pop_back destroys the entry that top refers to, while its position is
      // still needed for the rest of the text.
      const Reading done = top;
      reading.pop_back();
      if (!copy(done, text.substr(done.at))) return std::nullopt;
      continue;
    }
    const std::size_t name_at = static_cast<std::size_t>(ctl.includes[i].name.data() - text.data());
    const std::size_t before = text.rfind('\n', name_at);
    const std::size_t line_start = before == std::string_view::npos ? 0 : before + 1;
    const std::size_t after = text.find('\n', name_at);
    const std::size_t line_end = after == std::string_view::npos ? text.size() : after + 1;
    if (!copy(top, text.substr(top.at, line_start - top.at))) return std::nullopt;
    // The place to resume is stored before the push below, which may move the stack and leave top
    // dangling.
    top.at = line_end;
    top.line = ctl.includes[i].line + 1;
    top.next_include = i + 1;
    // The index of the main file's Include line that led here; files included deeper down inherit
    // it.
    const std::size_t through = top.node == 0 ? i : top.through;
    reading.push_back(Reading{node.named[i], 0, 1, 0, through});
  }
  return out;
}

std::string include_path(const std::string& name, const std::string& directory) {
  // A relative name is joined to the directory given, whichever file the Include line stands in.
  if (platform::is_absolute_path(name, platform::host_path_rules())) return name;
  return platform::join_path(directory, name);
}

std::shared_ptr<const IncludedCtl> IncludeReader::file_at(const std::string& path) {
  const auto known = read_.find(path);
  // Failures are remembered as well as files read, so a path is examined once and gives the same
  // answer for the life of the reader.
  if (known != read_.end()) return known->second;
  auto file = std::make_shared<IncludedCtl>();
  file->path = path;
  const platform::PathKind kind = files_.kind_of(path);
  if (kind == platform::PathKind::kNothing) {
    file->state = IncludedCtl::State::kMissing;
  } else if (const auto why = how_.owner_of.empty()
                                   ? std::nullopt
                                   : files_.withheld_from_owner_of(path, how_.owner_of)) {
    file->state = IncludedCtl::State::kWithheld;
    file->why = *why;
  } else {
    platform::StringSink message;
    // Both streams go into one string, which becomes the reason kept in why instead of being
    // shown.
    platform::Console console{message, message};
    std::string text;
    if (!read_text_file(files_, path, console, text)) {
      file->state = IncludedCtl::State::kUnreadable;
      file->why = message.text;
    } else {
      file->state = IncludedCtl::State::kRead;
      // Looked up before text is moved into the reader below. A request for statements takes
      // precedence over keeping the carriage returns.
      const bool cr = how_.keep_cr && text.find('\r') != std::string::npos;
      file->ctl = how_.statements ? maximus::read_ctl(std::move(text))
                  : cr            ? maximus::read_ctl_outline_keeping_cr(std::move(text))
                                  : maximus::read_ctl_outline(std::move(text));
    }
  }
  return read_.emplace(path, std::move(file)).first->second;
}

const IncludedCtl* IncludeGraph::unreadable() const {
  for (const Node& node : nodes_) {
    // The main file's node holds no file, hence the null test. Missing and withheld files do not
    // count here.
    if (node.file && node.file->state == IncludedCtl::State::kUnreadable) return node.file.get();
  }
  return nullptr;
}

IncludeGraph IncludeReader::graph_of(const maximus::CtlFile& ctl, const std::string& path) {
  IncludeGraph graph;
  // Only the address is kept, so ctl must outlive the graph.
  graph.main_ = &ctl;
  graph.nodes_.emplace_back();
  std::unordered_map<std::string, std::size_t> node_of = {{path, 0}};
  std::vector<bool> open = {true};  // being read: on the way from the file down
  // The files being read, each with its next Include line: a stack of our
  // own, so that a chain of thousands of files needs no more than their
  // bytes.
  struct Reading {
    std::size_t node;
    std::size_t next = 0;
  };
  std::vector<Reading> reading = {{0}};
  while (!reading.empty()) {
    Reading& top = reading.back();
    const std::size_t node = top.node;
    const maximus::CtlFile& file = graph.ctl_of(node);
    if (top.next == file.includes.size()) {
      // Read to its end: what it brings in, its includes' counted each time.
      IncludeGraph::Node& done = graph.nodes_[node];
      done.areas = areas_held(file);
      // The list must hold at least one division, since the unsigned subtraction would wrap at
      // zero.
      done.divisions = file.divisions.size() - 1;
      for (const std::size_t named : done.named) {
        if (named == IncludeGraph::kLoop) continue;
        // The included file's total is final by now: a file leaves the stack only after those it
        // includes, and the ones still open were recorded as kLoop and skipped.
        done.areas = saturating_add(done.areas, graph.nodes_[named].areas);
        done.divisions = saturating_add(done.divisions, graph.nodes_[named].divisions);
      }
      open[node] = false;
      reading.pop_back();
      continue;
    }
    const std::string named_path =
        include_path(std::string(file.includes[top.next].name), directory_);
    ++top.next;
    const auto found = node_of.find(named_path);
    if (found != node_of.end()) {
      // A file still open is an ancestor of this one, or the file itself, so following it would
      // never end. One already closed is merely included again and keeps its index.
      graph.nodes_[node].named.push_back(open[found->second] ? IncludeGraph::kLoop
                                                             : found->second);
      continue;
    }
    const std::size_t added = graph.nodes_.size();
    node_of.emplace(named_path, added);
    IncludeGraph::Node named;
    named.file = file_at(named_path);
    const bool read = named.file->state == IncludedCtl::State::kRead;
    graph.nodes_.push_back(std::move(named));
    // A file that was not read is never put on the stack, so it must not count as open, or a
    // second mention would be taken for a loop.
    open.push_back(read);
    graph.nodes_[node].named.push_back(added);
    // top is no longer safe to use: the stack may grow below.
    if (read) reading.push_back(Reading{added});
  }
  return graph;
}

}  // namespace tolvane::core
