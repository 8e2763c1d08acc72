// Writes the seed corpora of the fuzz targets from the end-to-end
// cases and the bundled example, so no opaque seed is kept in the tree:
//   make_fuzz_seeds <cases dir> <examples dir> <access tables dir> <output dir>
// gives <output dir>/fastecho, /config, /conversion and /access.
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "fuzz_pair.h"
#include "support/fastecho_fixture.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

using tolvane::testing::fastecho_cfg_described_in;
using tolvane::testing::read_whole_file;
using tolvane::testing::write_whole_file;

// The first description of a fastecho.cfg below files, built.
std::string fastecho_of(const fs::path& files) {
  for (const auto& entry : fs::recursive_directory_iterator(files)) {
    if (entry.path().filename() == "fastecho.txt" && entry.is_regular_file()) {
      return fastecho_cfg_described_in(entry.path().string());
    }
  }
  return "";
}

void add_seeds(const std::string& name, const fs::path& files, const fs::path& out) {
  const fs::path config_path = files / "tolvane.cfg";
  const std::string config =
      fs::is_regular_file(config_path) ? read_whole_file(config_path) : std::string();
  const std::string fastecho = fastecho_of(files);
  if (!fastecho.empty()) write_whole_file(out / "fastecho" / name, fastecho);
  if (!config.empty()) write_whole_file(out / "config" / name, config);
  write_whole_file(out / "conversion" / name, tolvane::fuzz::join_pair(config, fastecho));
}

}  // namespace

// Each pair of rules the observed widening tables hold: the old rule, a
// line "--", the new rule.
void add_access_seeds(const fs::path& tables, const fs::path& out) {
  int seed = 0;
  for (const char* table : {"widening-distributed.tsv", "widening-custom.tsv"}) {
    std::istringstream rows(read_whole_file(tables / table));
    for (std::string row; std::getline(rows, row);) {
      if (row.empty() || row[0] == '#') continue;
      const std::size_t tab = row.find('\t');
      const std::size_t next = row.find('\t', tab + 1);
      if (tab == std::string::npos || next == std::string::npos) continue;
      write_whole_file(out / ("widening-" + std::to_string(++seed)),
                       row.substr(0, tab) + "\n--\n" + row.substr(tab + 1, next - tab - 1) + "\n");
    }
  }
}

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::cerr << "usage: make_fuzz_seeds <cases dir> <examples dir> <access tables dir> "
                 "<output dir>\n";
    return 2;
  }
  const fs::path out(argv[4]);
  for (const char* corpus : {"fastecho", "config", "conversion", "access"}) {
    fs::create_directories(out / corpus);
  }
  try {
    for (const auto& entry : fs::directory_iterator(argv[1])) {
      if (fs::is_directory(entry.path() / "files")) {
        add_seeds(entry.path().filename().string(), entry.path() / "files", out);
      }
    }
    // The example keeps its fastecho.cfg description beside tolvane.cfg.
    const fs::path examples(argv[2]);
    const std::string config = read_whole_file(examples / "tolvane.cfg");
    const std::string fastecho =
        fastecho_cfg_described_in((examples / "fastecho.txt").string());
    write_whole_file(out / "fastecho" / "example", fastecho);
    write_whole_file(out / "config" / "example", config);
    write_whole_file(out / "conversion" / "example", tolvane::fuzz::join_pair(config, fastecho));
    add_access_seeds(argv[3], out / "access");
  } catch (const std::exception& error) {
    std::cerr << "make_fuzz_seeds: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
