#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace tolvane::core {

// Why a run with this MAXPATH would end with exit code 12 before it
// writes, and the message it would end with.
struct RunFailure {
  std::string why;      // "MAXPATH max is no directory this user can reach"
  std::string message;  // "Error opening msgarea.ctl"

  // ""<message>" (exit code 12)"
  std::string ending() const;
  // "<why>: a run would end with "<message>" (exit code 12)"
  std::string said() const;
};

// Nothing where a run could write its file. Found without writing anything.
std::optional<RunFailure> why_run_would_fail(platform::FileSystem& files,
                                             const std::string& maxpath);

}  // namespace tolvane::core
