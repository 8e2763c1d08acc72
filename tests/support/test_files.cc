/*
 * Both directions use binary mode, so line ends and Ctrl-Z bytes pass unchanged on Windows too,
 * where text mode would translate them.
 */
#include "test_files.h"

#include <fstream>
#include <sstream>

namespace tolvane::testing {

std::string read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_whole_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tolvane::testing
