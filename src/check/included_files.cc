/*
 * Follows the Include lines of a msgarea.ctl and reports on the files they bring in. The reader
 * builds a graph whose node 0 is the file itself; each other file that could be read goes through
 * the checks. Trouble with an Include line of node 0 is returned raw, for include_trouble to place
 * in tolvane.cfg, while that of an included file becomes a finished diagnostic.
 */
#include "check/included_files.h"

#include <iterator>
#include <utility>

#include "platform/host_path.h"

namespace tolvane::check {
namespace {

// What is wrong with an Include line of a file, if anything.
struct LineTrouble {
  CheckId check;
  std::string detail;
};

std::vector<LineTrouble> troubles_of(const core::IncludeGraph& graph, std::size_t node,
                                     std::size_t line) {
  const maximus::CtlInclude& include = graph.ctl_of(node).includes[line];
  std::vector<LineTrouble> troubles;
  // Does not end the search: a relative name can also loop or fail to open, which gives two
  // troubles for one line.
  if (!platform::is_absolute_path(std::string(include.name), platform::host_path_rules())) {
    troubles.push_back({CheckId::kIncludeRelative, ""});
  }
  const std::size_t named = graph.nodes()[node].named[line];
  // Must be tested before named is used as an index, since kLoop is a marker and no node.
  if (named == core::IncludeGraph::kLoop) {
    troubles.push_back({CheckId::kIncludeLoop, ""});
    return troubles;
  }
  const core::IncludedCtl& file = *graph.nodes()[named].file;
  if (file.state != core::IncludedCtl::State::kRead) {
    troubles.push_back({CheckId::kIncludeUnopenable, file.why.empty() ? "" : "(" + file.why + ")"});
  }
  return troubles;
}

}  // namespace

IncludedFiles check_included_files(platform::FileSystem& files, const std::string& ctl_name,
                                   const maximus::CtlFile& ctl, const std::string& directory,
                                   const std::string& owner_of, const CheckHost& host) {
  IncludedFiles out;
  core::IncludeReading how;
  how.statements = true;
  how.owner_of = owner_of;
  core::IncludeReader reader(files, directory, how);
  const core::IncludeGraph graph = reader.graph_of(ctl, ctl_name);
  // Ends the check with the reason alone; no findings or area count are filled in.
  if (const core::IncludedCtl* unreadable = graph.unreadable()) {
    out.unreadable = unreadable->why;
    return out;
  }
  for (std::size_t node = 0; node < graph.nodes().size(); ++node) {
    const core::IncludeGraph::Node& here = graph.nodes()[node];
    // Nothing to check in such a file; the Include line that names it gets the trouble.
    if (node > 0 && here.file->state != core::IncludedCtl::State::kRead) continue;
    const maximus::CtlFile& file = graph.ctl_of(node);
    const std::string shown = node == 0 ? ctl_name : platform::display_path(here.file->path);
    if (node > 0) {
      std::vector<Diagnostic> found =
          diagnose_ctl(shown, file, check_ctl(file, false, host), true);
      out.findings.insert(out.findings.end(), std::make_move_iterator(found.begin()),
                          std::make_move_iterator(found.end()));
    }
    for (std::size_t line = 0; line < file.includes.size(); ++line) {
      const maximus::CtlInclude& include = file.includes[line];
      for (LineTrouble& trouble : troubles_of(graph, node, line)) {
        const Check* check = &check_of(trouble.check);
        const std::string name(include.name);
        if (node == 0) {
          // The index travels along because include_trouble looks up the INCLUDE line by it.
          out.troubles.push_back(
              IncludeTrouble{line, include.line, check, name, std::move(trouble.detail)});
        } else {
          out.findings.push_back(Diagnostic{shown, include.line, check,
                                            std::string(maximus::kIncludeStatement), name, false,
                                            std::move(trouble.detail)});
        }
      }
    }
  }
  std::uint64_t own = 0;
  for (const maximus::CtlDivision& division : ctl.divisions) own += division.areas.size();
  // Leaves the areas that came through Include lines: 10 in all with 4 of its own gives 6.
  out.areas = graph.nodes()[0].areas - own;
  return out;
}

}  // namespace tolvane::check
