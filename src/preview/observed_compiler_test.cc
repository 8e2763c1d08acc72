// What Maximus 3.03's own compiler stored for a hand-kept file and variants
// of it, one change each: --changes must say "no changes" exactly where it
// stored the same records, and --ctl must warn wherever it printed a
// message.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "preview/change_report.h"
#include "preview/changes.h"
#include "check/checks.h"
#include "maximus/ctl_reader.h"

namespace tolvane::preview {
namespace {

// Binary mode keeps each CR as it is in the file, which the line end check depends on. A file that
// cannot be opened gives an empty text, not an error.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Observed {
  std::string variant;
  bool accepted = false;
  bool stored_as_base = false;
  std::string what_differs;
};

// Has GoogleTest show the variant's name where it would otherwise dump the struct's bytes.
void PrintTo(const Observed& row, std::ostream* out) { *out << row.variant; }

// Owner goes to Maximus's message-tracking database, which the corpus,
// area records alone, does not show: a changed Owner is a change.
bool stored_elsewhere(const Observed& row) { return row.variant == "owner"; }

std::vector<Observed> observed_rows() {
  std::istringstream table(read_file(std::string(TOLVANE_OBSERVED_DIR) + "/observed.tsv"));
  std::vector<Observed> rows;
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::vector<std::string> columns;
    std::istringstream fields(line);
    for (std::string column; std::getline(fields, column, '\t');) columns.push_back(column);
    // getline yields no field after a closing tab, so a row with an empty last column gives three;
    // the resize keeps columns[3] valid.
    columns.resize(4);
    rows.push_back(Observed{columns[0], columns[1] == "yes", columns[2] == "yes", columns[3]});
  }
  return rows;
}

// GoogleTest takes only letters, digits and underscores here and wants each name once, so variants
// must differ in more than their punctuation: a-b and a.b would both become a_b.
std::string variant_name(const ::testing::TestParamInfo<Observed>& info) {
  std::string name = info.param.variant;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

std::vector<Observed> refused_rows() {
  std::vector<Observed> refused;
  for (const Observed& row : observed_rows()) {
    if (!row.accepted) refused.push_back(row);
  }
  return refused;
}

std::string ctl(const std::string& name) {
  return read_file(std::string(TOLVANE_OBSERVED_DIR) + "/" + name + ".ctl");
}

class ObservedCompiler : public ::testing::TestWithParam<Observed> {};
class RefusedByCompiler : public ::testing::TestWithParam<Observed> {};

TEST_P(ObservedCompiler, ChangesAreNoneExactlyWhereTheSameIsStored) {
  const core::Composition nothing_traced;
  const maximus::CtlFile base = maximus::read_ctl(ctl("base"));
  const maximus::CtlFile variant = maximus::read_ctl(ctl(GetParam().variant));
  // The variant plays the file in place and base the one a run would write.
  std::vector<Change> changes =
      find_changes(nothing_traced, base, variant, maximus::Host::kUnix);
  // find_changes passes over CR LF line ends, so they are asked for separately and count as a
  // change like any other.
  if (auto line_ends = line_end_change(variant, base, platform::PathRules::kPosix)) {
    changes.push_back(*line_ends);
  }
  std::string listed;
  for (const Change& change : changes) listed += format_change(change, "ctl", "cfg");
  // Fails both ways: on a change reported though the same was stored, and on a difference left
  // unreported. The owner variant must show a change whatever the table says.
  EXPECT_EQ(changes.empty(), GetParam().stored_as_base && !stored_elsewhere(GetParam()))
      << "the compiler stored " << (GetParam().stored_as_base ? "the same" : GetParam().what_differs)
      << "; --changes says:\n" << listed;
}

TEST_P(RefusedByCompiler, CtlWarns) {
  const maximus::CtlFile variant = maximus::read_ctl(ctl(GetParam().variant));
  check::CheckHost host;
  host.path_rules = platform::PathRules::kPosix;
  bool warned = false;
  // One finding of warning severity is enough; findings of other severities alone do not pass.
  for (const check::Finding& finding : check::check_ctl(variant, false, host)) {
    warned = warned || finding.check->severity == check::Severity::kWarning;
  }
  EXPECT_TRUE(warned);
}

// The table is read while tests are registered, each variant's file only when its test runs.
// Refused variants are in this suite too, as the rows are not filtered.
INSTANTIATE_TEST_SUITE_P(Corpus, ObservedCompiler, ::testing::ValuesIn(observed_rows()),
                         variant_name);
INSTANTIATE_TEST_SUITE_P(Corpus, RefusedByCompiler, ::testing::ValuesIn(refused_rows()),
                         variant_name);

}  // namespace
}  // namespace tolvane::preview
