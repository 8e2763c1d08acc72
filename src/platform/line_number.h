#pragma once

#include <climits>
#include <cstddef>

namespace tolvane::platform {

// Line numbers are ints in every report. A file of more lines than an int
// counts (2 GiB of line ends) shows its later lines at the last number
// rather than at a number that wrapped around.
inline int next_line_number(int number) { return number < INT_MAX ? number + 1 : number; }
inline int line_number_after(int number, std::size_t lines) {
  const std::size_t room = static_cast<std::size_t>(INT_MAX - number);
  return lines < room ? number + static_cast<int>(lines) : INT_MAX;
}

}  // namespace tolvane::platform
