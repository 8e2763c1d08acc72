#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maximus/access_classes.h"
#include "maximus/access_rule.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::core {

// The classes access rules are read with: Maximus's access.ctl beside
// msgarea.ctl, or the file --access names; where neither is there, the
// classes Maximus 3 is distributed with.
struct AccessSetting {
  maximus::AccessClasses classes;
  std::string file;      // the access.ctl read; empty where none was
  bool assumed = false;  // the distributed classes, for want of a file
  std::vector<maximus::AccessCtlTrouble> troubles;  // of the file read
};

// Reads the classes: from named where given, else from access.ctl in
// ctl_directory (the directory of msgarea.ctl). Nothing, after the message,
// where named cannot be read or a read fails.
std::optional<AccessSetting> read_access_setting(platform::FileSystem& files,
                                                 const std::string& ctl_directory,
                                                 const std::optional<std::string>& named,
                                                 platform::Console& console);

// The note of classes assumed, for a report: "note: no access.ctl in ...".
std::string assumed_classes_note(const std::string& ctl_directory);

}  // namespace tolvane::core
