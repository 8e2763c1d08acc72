// Writes a fastecho.cfg from its readable description:
//   make_fastecho <description> <fastecho.cfg>
#include <fstream>
#include <iostream>
#include <sstream>

#include "fastecho_fixture.h"

// Exits with 0 on success, 1 when reading, parsing or writing fails, and 2 on a wrong number of
// arguments.
int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: make_fastecho <description> <fastecho.cfg>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "make_fastecho: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // All bytes are built before the output is opened, so a mistake in the description leaves an
    // existing file untouched.
    const std::string bytes = tolvane::testing::build_fastecho_cfg(
        tolvane::testing::parse_fastecho_description(text.str()));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One check covers opening, writing and flushing, since a stream that failed earlier stays
    // failed.
    if (!out.flush()) {
      std::cerr << "make_fastecho: cannot write " << argv[2] << "\n";
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
