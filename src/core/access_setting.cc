/*
 * Chooses and reads the access classes, and words the note for a report where they were assumed.
 * The distributed classes stand in only for a default access.ctl that does not exist.
 */
#include "core/access_setting.h"

#include <utility>

#include "core/text_file.h"
#include "maximus/access_classes.h"
#include "platform/host_path.h"

namespace tolvane::core {

std::optional<AccessSetting> read_access_setting(platform::FileSystem& files,
                                                 const std::string& ctl_directory,
                                                 const std::optional<std::string>& named,
                                                 platform::Console& console) {
  AccessSetting setting;
  const std::string file = named ? *named : platform::join_path(ctl_directory, "access.ctl");
  // A named file skips this fallback even where it is missing: it goes on to the read below, whose
  // failure returns nothing.
  if (!named && files.kind_of(file) == platform::PathKind::kNothing) {
    setting.classes = maximus::distributed_classes();
    setting.assumed = true;
    return setting;
  }
  std::string text;
  if (!core::read_text_file(files, file, console, text)) return std::nullopt;
  maximus::AccessCtl read = maximus::read_access_ctl(text);
  setting.classes = std::move(read.classes);
  // Troubles found in the file do not fail the read; they travel with the classes for the caller
  // to report.
  setting.troubles = std::move(read.troubles);
  setting.file = file;
  return setting;
}

std::string assumed_classes_note(const std::string& ctl_directory) {
  return "note: no access.ctl in " + platform::display_path(ctl_directory.empty() ? "." : ctl_directory) +
         ": access rules are read with the classes Maximus 3 is distributed with (name another "
         "with --access <file>)\n";
}

}  // namespace tolvane::core
