// What README.md, doc/*.md and the man pages show the programs printing,
// held to the programs' own texts and tables: a shown output, an exit code
// or a check that the program no longer has fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check/checks.h"
#include "companion/check_command.h"
#include "config/area_block.h"
#include "config/group_reader.h"
#include "driver/run.h"
#include "platform/file_system.h"
#include "results/exit_codes.h"
#include "support/memory_file.h"
#include "support/test_files.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
// The source directory is set by the build, so the documents are found whatever directory the test
// runs in.
const fs::path kSource(TOLVANE_SOURCE_DIR);

// Definition errors exit with a base plus the error's number. converter_codes() counts from the
// first to the last of them, so these two checks stop the build when an end of that range moves
// away from the enumerators named here.
static_assert(exit_codes::kLastDefinitionError ==
                  int{exit_codes::kDefinitionErrorBase} + int{config::kAreaInsideGroup},
              "the last definition error is an area block's last");
static_assert(exit_codes::kFirstDefinitionError ==
                  int{exit_codes::kDefinitionErrorBase} + int{config::kMissingGroupLetter},
              "the first definition error is a group's first");

// Drops a carriage return at the end of a line, so files with either kind of line end compare
// equal. Empty lines are kept, which lets shown_blocks() turn an index into a line number.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<fs::path> documents() {
  std::vector<fs::path> docs = {kSource / "README.md"};
  for (const auto& entry : fs::directory_iterator(kSource / "doc")) {
    if (entry.path().extension() == ".md") docs.push_back(entry.path());
  }
  // directory_iterator gives no fixed order; sorting keeps the order of failures the same from run
  // to run.
  std::sort(docs.begin(), docs.end());
  return docs;
}

// A block a document shows: "<!-- shown: <what> -->" and the indented
// lines that follow it (their four blanks of indent taken off).
struct Shown {
  std::string where;
  std::string what;
  std::vector<std::string> lines;
};

// Finds each marker line, takes the name between its two fixed parts and collects the indented
// lines below it. Empty lines before and after the block are dropped and those inside it kept. A
// marker with nothing indented below gives a block without lines, which the test reports.
std::vector<Shown> shown_blocks(const fs::path& doc) {
  const std::vector<std::string> lines = lines_of(testing::read_whole_file(doc));
  const std::string begin = "<!-- shown: ", end = " -->";
  std::vector<Shown> blocks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The length check keeps the subtraction below from wrapping round when the line is too short
    // to hold both parts of the marker.
    if (line.rfind(begin, 0) != 0 || line.size() < begin.size() + end.size()) continue;
    Shown shown{doc.filename().string() + ":" + std::to_string(i + 1),
                line.substr(begin.size(), line.size() - begin.size() - end.size()), {}};
    std::size_t j = i + 1;
    while (j < lines.size() && lines[j].empty()) ++j;
    // The block ends at the first line that is neither empty nor indented by four blanks.
    for (; j < lines.size() && (lines[j].empty() || lines[j].rfind("    ", 0) == 0); ++j) {
      shown.lines.push_back(lines[j].empty() ? "" : lines[j].substr(4));
    }
    while (!shown.lines.empty() && shown.lines.back().empty()) shown.lines.pop_back();
    blocks.push_back(std::move(shown));
  }
  return blocks;
}

// Runs tolvane-check inside the test with both output streams caught in memory. The exit code is
// not looked at, as only the text matters here.
std::string check_output(const std::vector<std::string>& arguments, bool standard_error) {
  testing::StringSink out, err;
  platform::Console console{out, err};
  companion::run_check_command(arguments, console, platform::host_file_system());
  return standard_error ? err.text : out.text;
}

// What a block names: the program's own text. Empty for a name no program
// output has.
std::string printed(const std::string& what) {
  if (what == "tolvane --help") return driver::kHelpText;
  if (what == "tolvane-check --help") return check_output({"--help"}, false);
  // An option the program does not know makes it print its usage, which is read from standard
  // error.
  if (what == "tolvane-check usage") return check_output({"--no-such-option"}, true);
  // The end-to-end suite holds the example's check to this file.
  if (what == "tolvane-check on the example") {
    return testing::read_whole_file(kSource / "examples" / "expected" / "check_stdout");
  }
  return "";
}

// The lines of the benchmark's output, as patterns of its printf formats.
std::vector<std::regex> benchmark_lines() {
  // Each printf format in the script becomes a pattern for the line it prints: "%-8s %d runs"
  // turns into "\S+ * -?[0-9]+ runs". The figures differ from run to run, so the documents can be
  // held only to the form of a line.
  const std::string script =
      testing::read_whole_file(kSource / "benchmarks" / "against_baseline.sh");
  std::vector<std::regex> patterns;
  // Finds only formats in double quotes that end in \n and hold no quote inside.
  const std::regex format(R"(printf "([^"]*)\\n")");
  for (auto it = std::sregex_iterator(script.begin(), script.end(), format);
       it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[1];
    std::string pattern;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Must be tried before the general case, which would take the second percent sign for the
      // conversion's letter.
      if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
        pattern += "%";
        ++i;
      } else if (text[i] == '%') {
        // Skips flags, width and precision to reach the letter that says what is printed. Letters
        // other than s and d are matched as a number with an optional fraction.
        std::size_t j = i + 1;
        while (j < text.size() && std::string("-.0123456789").find(text[j]) != std::string::npos) ++j;
        const char kind = j < text.size() ? text[j] : 's';
        pattern += kind == 's' ? "\\S+ *" : kind == 'd' ? "-?[0-9]+" : "-?[0-9]+(\\.[0-9]+)?";
        i = j;
      } else if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos) {
        pattern += std::string("\\") + text[i];
      } else {
        pattern += text[i];
      }
    }
    patterns.emplace_back(pattern);
  }
  return patterns;
}

// Each line of a shown block stands in the program's output, in order; a
// line "..." stands for lines left out.
TEST(Docs, ShownOutputsAreWhatTheProgramsPrint) {
  const std::vector<std::regex> benchmark = benchmark_lines();
  // Fails at once if the script's formats are no longer found, before each shown benchmark line is
  // reported as unknown.
  ASSERT_GE(benchmark.size(), 5u);
  std::size_t blocks = 0;
  for (const fs::path& doc : documents()) {
    for (const Shown& shown : shown_blocks(doc)) {
      ++blocks;
      ASSERT_FALSE(shown.lines.empty()) << shown.where << ": an empty block";
      if (shown.what == "benchmark") {
        for (const std::string& line : shown.lines) {
          const bool known = std::any_of(benchmark.begin(), benchmark.end(),
                                         [&](const std::regex& p) { return std::regex_match(line, p); });
          EXPECT_TRUE(known) << shown.where << ": the benchmark prints no such line: " << line;
        }
        continue;
      }
      const std::string output = printed(shown.what);
      ASSERT_FALSE(output.empty()) << shown.where << ": no program output named '" << shown.what
                                   << "'";
      const std::vector<std::string> out = lines_of(output);
      std::size_t at = 0;
      for (const std::string& line : shown.lines) {
        if (line == "..." || line.empty()) continue;
        // The search goes on behind the last line found, which is what holds the block to the
        // program's order. A line that is missing leaves the position where it was, so the lines
        // after it are still checked.
        const auto found = std::find(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), line);
        EXPECT_NE(found, out.end()) << shown.where << ": '" << shown.what
                                    << "' prints no such line here: " << line;
        if (found != out.end()) at = static_cast<std::size_t>(found - out.begin()) + 1;
      }
    }
  }
  // Without a least number the test would pass with nothing compared, for instance after a change
  // to the marker's form.
  EXPECT_GE(blocks, 5u);
}

// The codes a table names in its first column: "12", "22–40".
std::set<int> codes_in(const std::vector<std::string>& cells) {
  std::set<int> codes;
  // A range may be written with an en dash, as in the README, or with the man page's \(en. Cells
  // that are neither a number nor a range, such as a table's head, are skipped; "22–40" adds all
  // codes from 22 to 40, both included.
  const std::regex code(R"(^\s*([0-9]+)(\s*(–|\\\(en)\s*([0-9]+))?\s*$)");
  for (const std::string& cell : cells) {
    std::smatch match;
    if (!std::regex_match(cell, match, code)) continue;
    const int first = std::stoi(match[1]);
    const int last = match[4].matched ? std::stoi(match[4]) : first;
    for (int c = first; c <= last; ++c) codes.insert(c);
  }
  return codes;
}

// The lines of a document from the line that is heading to the next line
// that begins as the heading does ("## ", ".SH ").
std::vector<std::string> section(const fs::path& doc, const std::string& heading) {
  const std::vector<std::string> lines = lines_of(testing::read_whole_file(doc));
  // The level keeps its blank, so "## " ends the section at the next heading of the same level but
  // not at a "### " within it. A heading that is not found gives no lines, and the comparison in
  // the test then fails.
  const std::string level = heading.substr(0, heading.find(' ') + 1);
  const auto begin = std::find(lines.begin(), lines.end(), heading);
  if (begin == lines.end()) return {};
  const auto end = std::find_if(begin + 1, lines.end(), [&level](const std::string& line) {
    return line.rfind(level, 0) == 0;
  });
  return {begin + 1, end};
}

std::vector<std::string> first_cells(const std::vector<std::string>& lines) {
  std::vector<std::string> cells;
  for (const std::string& line : lines) {
    // Takes the text between the opening "| " and the next " |". Lines that do not begin so, such
    // as the prose around a table, are passed over.
    if (line.rfind("| ", 0) == 0) cells.push_back(line.substr(2, line.find(" |", 2) - 2));
  }
  return cells;
}

// The single codes and the whole range of definition errors together, which is the set both the
// README and tolvane(1) must list.
std::set<int> converter_codes() {
  std::set<int> codes(std::begin(exit_codes::kConverterCodes), std::end(exit_codes::kConverterCodes));
  for (int c = exit_codes::kFirstDefinitionError; c <= exit_codes::kLastDefinitionError; ++c) {
    codes.insert(c);
  }
  return codes;
}

// Whole sets are compared, so a code missing from a table and a code the program does not have
// both fail.
TEST(Docs, TheExitCodeTablesAreTheProgramsOwn) {
  EXPECT_EQ(codes_in(first_cells(section(kSource / "README.md", "## Exit codes"))),
            converter_codes());
  // tolvane(1): a table of "code<TAB>meaning" rows.
  std::vector<std::string> man_cells;
  for (const std::string& line : section(kSource / "doc" / "tolvane.1", ".SH EXIT STATUS")) {
    // A line without a tab is kept whole; codes_in then drops it unless it is just a number.
    man_cells.push_back(line.substr(0, line.find('\t')));
  }
  EXPECT_EQ(codes_in(man_cells), converter_codes());
  // tolvane-check(1): a ".TP" and ".B <code>" for each.
  const std::vector<std::string> check_man =
      section(kSource / "doc" / "tolvane-check.1", ".SH EXIT STATUS");
  std::vector<std::string> check_codes;
  for (std::size_t i = 0; i + 1 < check_man.size(); ++i) {
    // The code stands on the line after .TP, so the loop stops one line before the end to be able
    // to look ahead.
    if (check_man[i] == ".TP" && check_man[i + 1].rfind(".B ", 0) == 0) {
      check_codes.push_back(check_man[i + 1].substr(3));
    }
  }
  EXPECT_EQ(codes_in(check_codes), std::set<int>(std::begin(exit_codes::kCompanionCodes),
                                                 std::end(exit_codes::kCompanionCodes)));
}

// The names in a cell or a man page line: "`a`, `b`", ".BR a \", \" b".
std::set<std::string> check_names_in(const std::string& text) {
  std::set<std::string> names;
  // A name is two or more lower-case words joined by hyphens. A check named with a single word, or
  // with a digit, would not be recognised in the documents, and the comparison with the program's
  // list would fail.
  const std::regex name(R"([a-z]+(-[a-z]+)+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name);
       it != std::sregex_iterator(); ++it) {
    names.insert(it->str());
  }
  return names;
}

// The program's own list is the measure for both the table in checking.md and the man page. A name
// missing there fails, and so does a hyphenated word in those places that is no check.
TEST(Docs, EveryCheckIsListedOnceInEachList) {
  std::set<std::string> program;
  for (const check::Check& one : check::all_checks()) program.insert(one.name);
  std::set<std::string> table;
  for (const std::string& cell : first_cells(section(kSource / "doc" / "checking.md", "## The checks"))) {
    if (cell.find('`') == std::string::npos) continue;  // the table's head
    for (const std::string& name : check_names_in(cell)) table.insert(name);
  }
  EXPECT_EQ(table, program);
  const std::vector<std::string> man = section(kSource / "doc" / "tolvane-check.1", ".SH CHECKS");
  std::set<std::string> listed;
  for (std::size_t i = 0; i + 1 < man.size(); ++i) {
    if (man[i] != ".TP") continue;
    for (const std::string& name : check_names_in(man[i + 1])) listed.insert(name);
  }
  EXPECT_EQ(listed, program);
}

// A heading's anchor as Markdown renderers make it: lower case, blanks as
// '-', other punctuation dropped.
std::string anchor_of(const std::string& heading) {
  std::string anchor;
  // Skips the leading number signs and the blank after them, so "## Exit codes" gives
  // "exit-codes".
  for (const char c : heading.substr(heading.find(' ') + 1)) {
    if (c == ' ') {
      anchor += '-';
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return anchor;
}

std::set<std::string> anchors_in(const fs::path& doc) {
  std::set<std::string> anchors;
  for (const std::string& line : lines_of(testing::read_whole_file(doc))) {
    if (line.rfind("#", 0) == 0) anchors.insert(anchor_of(line));
  }
  return anchors;
}

// Every link between the documents leads to a file that is there, and to a
// heading it has.
TEST(Docs, EveryLinkLeadsSomewhere) {
  // The first group is the file and the third the heading: "checking.md#the-checks" splits at the
  // number sign. Either may be empty, and a target with a blank in it is not matched.
  const std::regex link(R"(\]\(([^)#\s]*)(#([^)\s]*))?\))");
  std::size_t links = 0;
  for (const fs::path& doc : documents()) {
    const std::string text = testing::read_whole_file(doc);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link);
         it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[1], anchor = (*it)[3];
      // Web addresses are neither followed nor counted, so the test needs no network.
      if (target.rfind("http", 0) == 0) continue;
      ++links;
      // A link is relative to the document it stands in; one with only a heading points into that
      // same document.
      const fs::path file = target.empty() ? doc : doc.parent_path() / target;
      // Stops the test here, so that a heading is never looked for in a file that does not exist.
      ASSERT_TRUE(fs::exists(file)) << doc.filename() << ": no file " << target;
      if (!anchor.empty() && file.extension() == ".md") {
        EXPECT_EQ(anchors_in(file).count(anchor), 1u)
            << doc.filename() << ": no heading #" << anchor << " in " << file.filename();
      }
    }
  }
  // Guards against a pattern that no longer finds the links, which would let the loop pass without
  // checking one.
  EXPECT_GT(links, 20u);
}

}  // namespace
}  // namespace tolvane
