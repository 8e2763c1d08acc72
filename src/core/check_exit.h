#pragma once

namespace tolvane::core {

// How tolvane-check ends, in every mode.
enum CheckExit : int {
  kClean = 0,         // no warnings (notes alone do not count)
  kWarnings = 1,
  kUsageError = 2,
  kInputsUnreadable = 3,  // after the converter's own message
};

}  // namespace tolvane::core
