#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::core {

// A 64-bit FNV-1a digest, written as 16 hex digits: short enough for a
// sysop to copy, and the same on every host for the same bytes.
class Digest {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }

  std::string hex() const {
    static const char kHex[] = "0123456789abcdef";
    std::string digits(16, '0');
    std::uint64_t rest = hash_;
    for (std::size_t i = 16; i-- > 0; rest >>= 4) digits[i] = kHex[rest & 15];
    return digits;
  }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace tolvane::core
