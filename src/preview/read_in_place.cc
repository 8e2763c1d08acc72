/*
 * Joins a msgarea.ctl and the files its Include lines bring in into one text, and turns line
 * numbers of that text back into lines of the files they came from. ReadInPlace builds the joined
 * text and its pieces once, in its constructor. with_includes_told takes the changes found on such
 * texts, folds the areas and divisions an Include brings or loses into one change for that
 * Include, and passes the others through told_at_its_file. Changes must arrive there with line
 * numbers of the joined text, since the pieces are looked up by them.
 */
#include "preview/read_in_place.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "core/counted.h"
#include "platform/host_path.h"
#include "preview/change_report.h"

namespace tolvane::preview {
namespace {

using core::counted;

// The names a file's Include lines give, each once.
std::unordered_set<std::string_view> include_names(const maximus::CtlFile& file) {
  // The set holds views, so file must outlive it; names that differ in letter case count as
  // different.
  std::unordered_set<std::string_view> names;
  for (const maximus::CtlInclude& include : file.includes) names.insert(include.name);
  return names;
}

// What an Include line brings that the other file lacks.
struct Brought {
  std::size_t divisions = 0;
  std::size_t areas = 0;
};

// "2 divisions and 14 areas", of the file the Include at line names, what
// its own Include lines bring in counted too.
std::string what_it_brings_in(const core::IncludeGraph& old, int line) {
  const maximus::CtlFile& file = old.ctl_of(0);
  for (std::size_t i = 0; i < file.includes.size(); ++i) {
    if (file.includes[i].line != line) continue;
    const std::size_t named = old.nodes()[0].named[i];
    // kLoop is no node's index, so it is tested before named is used to look one up.
    if (named == core::IncludeGraph::kLoop) return "the file is msgarea.ctl itself";
    const core::IncludeGraph::Node& node = old.nodes()[named];
    if (node.file->state != core::IncludedCtl::State::kRead) return "the file cannot be read here";
    return counted(node.divisions, "division", "divisions") + " and " +
           counted(node.areas, "area", "areas");
  }
  return "";
}

}  // namespace

ReadInPlace::ReadInPlace(const maximus::CtlFile& file, const core::IncludeGraph& graph)
    : file_(file) {
  bool follows_any = false;
  std::size_t bytes = file.text->size();
  // Node 0 is the file itself, counted above; a file read through Includes adds its bytes once per
  // node, not once per place it is brought into.
  for (std::size_t n = 1; n < graph.nodes().size(); ++n) {
    if (graph.nodes()[n].file->state != core::IncludedCtl::State::kRead) continue;
    follows_any = true;
    bytes += graph.ctl_of(n).text->size();
  }
  if (!follows_any) return;
  // The fixed part leaves small files room: with 1000 bytes here and 500 in one included file, the
  // limit is 8 * 1500 + 65536 = 77536.
  expansion_ = core::expand(graph, kExpansionBound * bytes + 65536);
  if (!expansion_) {
    // ctl() now gives the file without its Includes, so callers ask expanded() before they
    // compare.
    expanded_ = false;
    return;
  }
  // The text moves into read_; from here on expansion_ serves to find pieces, not to read text.
  read_ = std::make_unique<maximus::CtlFile>(
      maximus::read_ctl_outline(std::move(expansion_->text)));
}

void told_at_its_file(Change& change, const core::ExpandedCtl* old_expansion) {
  if (old_expansion == nullptr || change.line <= 0 || !change.file.empty()) return;
  const core::ExpandedCtl::Piece& piece = old_expansion->piece_of(change.line);
  change.line = piece.file_first_line + (change.line - piece.first_line);
  if (piece.file != nullptr) change.file = platform::display_path(piece.file->path);
}

namespace {

// What the file an Include line names brings in, counted.
std::string brought(const Brought& counts) {
  return counted(counts.divisions, "division", "divisions") + " and " +
         counted(counts.areas, "area", "areas");
}

std::string include_named(std::string_view name) {
  return std::string(maximus::kIncludeStatement) + " " + quoted(name);
}

// The Include line of the file an added or removed change stands in,
// where the other file does not name that file: the change is the
// Include's.
std::optional<std::size_t> include_of(const Change& change, bool removed,
                                      const core::ExpandedCtl* expansion,
                                      const maximus::CtlFile& own,
                                      const std::unordered_set<std::string_view>& other_names) {
  // A removed entry is found by its line in the old text, an added one by its line in the new;
  // expansion and own must be of that same side.
  const int line = removed ? change.line : change.new_line;
  const bool kind = removed ? (change.kind == ChangeKind::kAreaRemoved ||
                               change.kind == ChangeKind::kDivisionRemoved)
                            : (change.kind == ChangeKind::kAreaAdded ||
                               change.kind == ChangeKind::kDivisionAdded);
  if (expansion == nullptr || line <= 0 || !kind) return std::nullopt;
  const core::ExpandedCtl::Piece& piece = expansion->piece_of(line);
  // through counts among own's Include lines, so what a nested Include brings is laid to the line
  // in msgarea.ctl that led to it.
  if (piece.file == nullptr || other_names.count(own.includes[piece.through].name) > 0) {
    return std::nullopt;
  }
  return piece.through;
}

}  // namespace

std::vector<Change> with_includes_told(std::vector<Change> changes,
                                       const core::IncludeGraph& old_graph,
                                       const core::ExpandedCtl* old_expansion,
                                       const maximus::CtlFile& composed,
                                       const core::ExpandedCtl* composed_expansion,
                                       const core::Composition& composition) {
  const maximus::CtlFile& old = old_graph.ctl_of(0);
  // Ordered by index: added Includes all sort alike below, and the stable sort leaves them in this
  // order.
  std::map<std::size_t, Brought> dropped, added;  // by the Include line's index
  const std::unordered_set<std::string_view> old_names = include_names(old);
  const std::unordered_set<std::string_view> composed_names = include_names(composed);
  std::vector<Change> kept;
  kept.reserve(changes.size());
  for (Change& change : changes) {
    const bool division = change.kind == ChangeKind::kDivisionRemoved ||
                          change.kind == ChangeKind::kDivisionAdded;
    const auto count_in = [division](Brought& counts) {
      ++(division ? counts.divisions : counts.areas);
    };
    if (const auto include = include_of(change, true, old_expansion, old, composed_names)) {
      count_in(dropped[*include]);
      continue;
    }
    if (const auto include = include_of(change, false, composed_expansion, composed, old_names)) {
      count_in(added[*include]);
      continue;
    }
    // Comes after both include_of calls, which need the joined line this overwrites.
    told_at_its_file(change, old_expansion);
    // An Include of a file that is not read here stays a line of its own.
    if (change.kind == ChangeKind::kIncludeDropped && change.file.empty()) {
      // The line is looked up among msgarea.ctl's own Includes, hence after the mapping and with
      // no file name set.
      change.text += " (" + what_it_brings_in(old_graph, change.line) + ")";
    }
    kept.push_back(std::move(change));
  }
  for (const auto& [include, lost] : dropped) {
    kept.push_back(Change{ChangeKind::kIncludeDropped, old.includes[include].line,
                          include_named(old.includes[include].name) +
                              " dropped: the divisions and areas it brings in are lost with it (" +
                              brought(lost) + ")",
                          0, "", ChangeWeight::kPlace});
  }
  const std::vector<int>& include_lines = composition.inputs.first_pass.lines.includes;
  for (const auto& [include, brings] : added) {
    kept.push_back(Change{ChangeKind::kIncludeAdded, 0,
                          include_named(composed.includes[include].name) + " added: it brings in " +
                              brought(brings),
                          include < include_lines.size() ? include_lines[include] : 0,
                          "its INCLUDE line", ChangeWeight::kPlace});
  }
  // msgarea.ctl's own lines first, then the included files', then what is new.
  std::stable_sort(kept.begin(), kept.end(), [](const Change& a, const Change& b) {
    const auto key = [](const Change& change) {
      return std::make_tuple(change.line == 0 ? 2 : change.file.empty() ? 0 : 1, change.file,
                             change.line);
    };
    return key(a) < key(b);
  });
  return kept;
}

}  // namespace tolvane::preview
