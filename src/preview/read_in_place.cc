#include "preview/read_in_place.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>

#include "platform/host_path.h"

namespace tolvane::preview {
namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

bool names(const maximus::CtlFile& file, std::string_view name) {
  return std::any_of(file.includes.begin(), file.includes.end(),
                     [name](const maximus::CtlInclude& include) { return include.name == name; });
}

// What an Include line brings that the other file lacks.
struct Brought {
  std::size_t divisions = 0;
  std::size_t areas = 0;
};

std::string counted(std::size_t n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

// "2 divisions and 14 areas", of the file the Include at line names, what
// its own Include lines bring in counted too.
std::string what_it_brings_in(const core::IncludeGraph& old, int line) {
  const maximus::CtlFile& file = old.ctl_of(0);
  for (std::size_t i = 0; i < file.includes.size(); ++i) {
    if (file.includes[i].line != line) continue;
    const std::size_t named = old.nodes()[0].named[i];
    if (named == core::IncludeGraph::kLoop) return "the file is msgarea.ctl itself";
    const core::IncludeGraph::Node& node = old.nodes()[named];
    if (node.file->state != core::IncludedCtl::State::kRead) return "the file cannot be read here";
    const auto counted = [](std::uint64_t n, const char* one, const char* more) {
      return std::to_string(n) + " " + (n == 1 ? one : more);
    };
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
  for (std::size_t n = 1; n < graph.nodes().size(); ++n) {
    if (graph.nodes()[n].file->state != core::IncludedCtl::State::kRead) continue;
    follows_any = true;
    bytes += graph.ctl_of(n).text->size();
  }
  if (!follows_any) return;
  expansion_ = core::expand(graph, kExpansionBound * bytes + 65536);
  if (!expansion_) {
    expanded_ = false;
    return;
  }
  read_ = std::make_unique<maximus::CtlFile>(
      maximus::read_ctl_outline(std::move(expansion_->text)));
}

void told_at_its_file(Change& change, const core::ExpandedCtl* old_expansion) {
  if (old_expansion == nullptr || change.line <= 0 || !change.file.empty()) return;
  const core::ExpandedCtl::Piece& piece = old_expansion->piece_of(change.line);
  change.line = piece.file_first_line + (change.line - piece.first_line);
  if (piece.file != nullptr) change.file = platform::display_path(piece.file->path);
}

std::vector<Change> with_includes_told(std::vector<Change> changes,
                                       const core::IncludeGraph& old_graph,
                                       const core::ExpandedCtl* old_expansion,
                                       const maximus::CtlFile& composed,
                                       const core::ExpandedCtl* composed_expansion,
                                       const core::Composition& composition) {
  const maximus::CtlFile& old = old_graph.ctl_of(0);
  std::map<std::size_t, Brought> dropped, added;  // by the Include line's index
  std::vector<Change> kept;
  kept.reserve(changes.size());
  for (Change& change : changes) {
    const bool division = change.kind == ChangeKind::kDivisionRemoved ||
                          change.kind == ChangeKind::kDivisionAdded;
    if (old_expansion != nullptr && change.line > 0 &&
        (change.kind == ChangeKind::kAreaRemoved || change.kind == ChangeKind::kDivisionRemoved)) {
      const core::ExpandedCtl::Piece& piece = old_expansion->piece_of(change.line);
      if (piece.file != nullptr && !names(composed, old.includes[piece.through].name)) {
        ++(division ? dropped[piece.through].divisions : dropped[piece.through].areas);
        continue;
      }
    }
    if (composed_expansion != nullptr && change.new_line > 0 &&
        (change.kind == ChangeKind::kAreaAdded || change.kind == ChangeKind::kDivisionAdded)) {
      const core::ExpandedCtl::Piece& piece = composed_expansion->piece_of(change.new_line);
      if (piece.file != nullptr && !names(old, composed.includes[piece.through].name)) {
        ++(division ? added[piece.through].divisions : added[piece.through].areas);
        continue;
      }
    }
    told_at_its_file(change, old_expansion);
    // An Include of a file that is not read here stays a line of its own.
    if (change.kind == ChangeKind::kIncludeDropped && change.file.empty()) {
      change.text += " (" + what_it_brings_in(old_graph, change.line) + ")";
    }
    kept.push_back(std::move(change));
  }
  for (const auto& [include, lost] : dropped) {
    kept.push_back(Change{ChangeKind::kIncludeDropped, old.includes[include].line,
                          "Include " + quoted(old.includes[include].name) +
                              " dropped: the divisions and areas it brings in are lost with it (" +
                              counted(lost.divisions, "division", "divisions") + " and " +
                              counted(lost.areas, "area", "areas") + ")",
                          0, "", ChangeWeight::kPlace});
  }
  const std::vector<int>& include_lines = composition.inputs.first_pass.lines.includes;
  for (const auto& [include, brings] : added) {
    kept.push_back(Change{ChangeKind::kIncludeAdded, 0,
                          "Include " + quoted(composed.includes[include].name) +
                              " added: it brings in " +
                              counted(brings.divisions, "division", "divisions") + " and " +
                              counted(brings.areas, "area", "areas"),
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
