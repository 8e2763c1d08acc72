/*
 * Turns a msgarea.ctl and a FastEcho setup into a proposed configuration. The control file, the
 * FastEcho image and the access classes are read first, and a failure in any of them ends the run
 * before anything is written. The proposal is then built in memory, its kept files go to disk, and
 * only after that does the configuration reach standard output. The summary goes to standard
 * error, so redirected output holds the configuration alone.
 */
#include "adopt/adopt_run.h"

#include <utility>

#include "adopt/adopt.h"
#include "check/access_setting.h"
#include "check/check_run.h"
#include "core/check_exit.h"
#include "core/text_file.h"
#include "config/config_text.h"
#include "listing/listing_run.h"
#include "maximus/ctl_reader.h"
#include "platform/host_path.h"

namespace tolvane::adopt {

namespace {

// The name an INCLUDE gives a kept file: as Maximus's compiler, running in
// the directory of msgarea.ctl, finds it.
std::string include_name_of(const std::string& keep, const std::string& ctl_name) {
  if (platform::is_absolute_path(keep, platform::host_path_rules())) return keep;
  const std::string directory = platform::directory_of_file(ctl_name);
  if (directory == ".") return keep;
  // The separator at the end stops a directory "conf" from matching "conf2/kept.ctl".
  const std::string prefix = directory + (directory.back() == '/' || directory.back() == '\\' ? "" : "/");
  std::string shown = keep;
  for (char& c : shown) {
    if (c == '\\') c = '/';
  }
  // Both sides are compared with '/' for '\'. The swap is one character for one, so the prefix
  // length also fits the unchanged keep: with "conf\msgarea.ctl", "conf/kept.ctl" becomes
  // "kept.ctl".
  std::string within = prefix;
  for (char& c : within) {
    if (c == '\\') c = '/';
  }
  return shown.rfind(within, 0) == 0 ? keep.substr(within.size()) : keep;
}

// Writes each kept file, none over one that is there; false after the
// message where one cannot be.
bool write_kept_files(platform::FileSystem& files, const std::vector<KeptFile>& kept,
                      platform::Console& console) {
  // All paths are checked before the first is written, so a name already taken leaves no files
  // behind.
  for (const KeptFile& file : kept) {
    if (files.kind_of(file.path) != platform::PathKind::kNothing) {
      console.err.write("tolvane-check: " + platform::display_path(file.path) +
                        " is there already: --keep writes only a new file\n");
      return false;
    }
  }
  for (const KeptFile& file : kept) {
    const auto out = files.create_exclusive(file.path);
    // The order matters: a null out is never used, and a failed close counts as a failed write.
    const bool written = out && out->write(file.text.data(), file.text.size()) && out->close();
    if (!written) {
      console.err.write("tolvane-check: " + platform::display_path(file.path) +
                        " cannot be written\n");
      return false;
    }
  }
  return true;
}

}  // namespace

int adopt_ctl(platform::FileSystem& files, const std::string& ctl_name,
              const std::string& fastecho_path, const std::optional<std::string>& access_file,
              const std::string& keep, platform::Console& console) {
  std::string text;
  if (!core::read_text_file(files, ctl_name, console, text)) return core::kInputsUnreadable;
  auto image = listing::load_image(files, fastecho_path, console);
  if (!image) return core::kInputsUnreadable;
  const std::optional<check::AccessSetting> access = check::read_access_setting(
      files, platform::directory_of_file(ctl_name), access_file, console);
  if (!access) return core::kInputsUnreadable;
  const maximus::CtlFile old = maximus::read_ctl_outline(std::move(text));
  AdoptRequest request;
  request.ctl_path = ctl_name;
  request.ctl_shown = config::comment_text(platform::display_path(ctl_name));
  request.fastecho_path = fastecho_path;
  // A pointer into access, which must therefore outlive the call to propose.
  request.classes = &access->classes;
  request.keep_path = keep;
  request.keep_include = keep.empty() ? "" : include_name_of(keep, ctl_name);
  const AdoptResult result = propose(old, std::move(image), request);
  // Comes before the output, so a configuration is not printed when its kept files could not be
  // saved.
  if (!write_kept_files(files, result.kept, console)) return core::kInputsUnreadable;
  console.out.write(result.config);
  const auto counted = [](std::size_t n, const char* one, const char* more) {
    return std::to_string(n) + " " + (n == 1 ? one : more);
  };
  console.err.write("tolvane-check: " + counted(result.divisions, "division", "divisions") +
                    " and " + counted(result.areas, "area", "areas") + " adopted, " +
                    (result.left_over == 0 ? std::string("nothing")
                                           : counted(result.left_over, "thing", "things")) +
                    " left over\n");
  // Anything left over changes the exit code, though the configuration has been written in full.
  return result.left_over == 0 ? core::kClean : core::kWarnings;
}

}  // namespace tolvane::adopt
