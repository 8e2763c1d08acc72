#pragma once

#include <cstdint>
#include <string>

namespace tolvane::core {

// "1 area", "3 areas": a number with the word for one or for more.
inline std::string counted(std::uint64_t n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

}  // namespace tolvane::core
