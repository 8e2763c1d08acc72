#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvane::fuzz {

// The input of the whole-conversion target: two bytes, little-endian, give
// the length of tolvane.cfg; it follows, and fastecho.cfg is the rest.
struct FuzzPair {
  std::string config;
  std::string fastecho;
};

inline FuzzPair split_pair(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return {};
  const std::size_t wanted = data[0] | (std::size_t{data[1]} << 8);
  const std::size_t config_size = wanted < size - 2 ? wanted : size - 2;
  const char* bytes = reinterpret_cast<const char*>(data + 2);
  return {std::string(bytes, config_size),
          std::string(bytes + config_size, size - 2 - config_size)};
}

inline std::string join_pair(const std::string& config, const std::string& fastecho) {
  const std::size_t length = config.size() < 0xFFFF ? config.size() : 0xFFFF;
  std::string pair;
  pair += static_cast<char>(length & 0xFF);
  pair += static_cast<char>(length >> 8);
  return pair + config.substr(0, length) + fastecho;
}

}  // namespace tolvane::fuzz
