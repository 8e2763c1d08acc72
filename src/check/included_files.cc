/*
 * Follows the Include lines of a control file depth first and gathers what the named files bring
 * in: their area count, their findings and the troubles of the Include lines themselves.
 * check_included_files starts one IncludeWalk on the outermost file, and walk calls itself for
 * each file it could read, all appending to one shared result. Troubles at the outermost file's
 * own lines stay apart as IncludeTrouble, to be placed later; those met deeper become finished
 * diagnostics under the including file's name.
 */
#include "check/included_files.h"

#include <algorithm>
#include <utility>

#include "core/composition.h"
#include "core/text_file.h"
#include "platform/host_path.h"

namespace tolvane::check {
namespace {

// Keeps references to the file system, directory and host, so all three must outlive it; the one
// use is a temporary within a single call.
class IncludeWalk {
 public:
  IncludeWalk(platform::FileSystem& files, const std::string& directory, const CheckHost& host)
      : files_(files), directory_(directory), host_(host) {}

  // ctl's Include lines, read as the file named reading stands for.
  void walk(const std::string& reading, const maximus::CtlFile& ctl, bool own,
            IncludedFiles& out) {
    reading_.push_back(reading);
    for (std::size_t index = 0; index < ctl.includes.size(); ++index) {
      const maximus::CtlInclude& include = ctl.includes[index];
      const std::string name(include.name);
      const std::string path = include_path(name, directory_);
      const auto trouble = [&](CheckId check) {
        if (own) {
          out.troubles.push_back(IncludeTrouble{index, include.line, &check_of(check), name});
        } else {
          out.findings.push_back(Diagnostic{platform::display_path(reading), include.line,
                                            &check_of(check), "Include", name, false, ""});
        }
      };
      // A relative name is noted but still followed, so one line can raise this and a loop or open
      // trouble as well.
      if (!platform::is_absolute_path(name, platform::host_path_rules()))
        trouble(CheckId::kIncludeRelative);
      // The stack holds just the chain of files now open, since each is popped when done. A file
      // included twice side by side is therefore no loop: it is read twice and its areas count
      // twice.
      if (std::find(reading_.begin(), reading_.end(), path) != reading_.end()) {
        trouble(CheckId::kIncludeLoop);
        continue;
      }
      std::string text;
      if (!read_included_file(files_, path, text)) {
        trouble(CheckId::kIncludeUnopenable);
        continue;
      }
      const maximus::CtlFile included = maximus::read_ctl(std::move(text));
      for (const maximus::CtlDivision& division : included.divisions) {
        out.areas += division.areas.size();
      }
      const std::string shown = platform::display_path(path);
      std::vector<Diagnostic> found =
          diagnose_ctl(shown, included, check_ctl(included, false, host_), true);
      out.findings.insert(out.findings.end(), std::make_move_iterator(found.begin()),
                          std::make_move_iterator(found.end()));
      walk(path, included, false, out);
    }
    reading_.pop_back();
  }

 private:
  platform::FileSystem& files_;
  const std::string& directory_;
  const CheckHost& host_;
  std::vector<std::string> reading_;  // the files being read, outermost first
};

}  // namespace

std::string include_path(const std::string& name, const std::string& directory) {
  if (platform::is_absolute_path(name, platform::host_path_rules())) return name;
  return platform::join_path(directory, name);
}

bool read_included_file(platform::FileSystem& files, const std::string& path, std::string& text) {
  platform::NullSink quiet;
  platform::Console console{quiet, quiet};
  return core::read_text_file(files, path, console, text);
}

IncludedFiles check_included_files(platform::FileSystem& files, const std::string& ctl_name,
                                   const maximus::CtlFile& ctl, const std::string& directory,
                                   const CheckHost& host) {
  IncludedFiles out;
  IncludeWalk(files, directory, host).walk(ctl_name, ctl, true, out);
  return out;
}

}  // namespace tolvane::check
