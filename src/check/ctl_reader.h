#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

// The texts below are views into the file's text, which the CtlFile holds.

// Maximus reads at most this much of a line inside an area definition.
inline constexpr std::size_t kMaximusPiece = 119;

// One statement inside an area definition, as Maximus's compiler sees it.
// A piece is at most 119 characters, so its parts are kept as small
// offsets: the largest files hold millions of statements.
struct CtlStatement {
  const char* start = nullptr;   // the piece as read, in the file's text
  int line = 0;                  // line number in the file
  std::uint8_t length = 0;
  std::uint8_t keyword_at = 0, keyword_length = 0;
  std::uint8_t value_at = 0, value_length = 0;
  std::uint8_t cut_at = 0;       // the cut runs to the end; at length: none
  bool continuation = false;     // the rest of an over-long line

  // The whole piece as read.
  std::string_view text() const { return {start, length}; }
  // The first word, as written.
  std::string_view keyword() const { return {start + keyword_at, keyword_length}; }
  // The rest, up to a comment character.
  std::string_view value() const { return {start + value_at, value_length}; }
  // From a ';' or '%' on: what Maximus drops.
  std::string_view cut() const {
    return {start + cut_at, static_cast<std::size_t>(length - cut_at)};
  }
};

struct CtlArea {
  int line = 0;
  std::string_view name;
  std::string_view name_text;  // the name with what a comment character cut off
  std::vector<CtlStatement> statements;  // behind the MsgArea line, End not included
  std::string_view whole;  // from the MsgArea line to the End line, comments included
};

struct CtlDivision {
  int line = 0;                // 0 for the areas outside every division
  std::string_view text;       // the MsgDivisionBegin line
  std::vector<std::string> fields;  // name, access rule, display file, description
  std::string full_name;       // a division inside another: "Outer.Inner"
  std::vector<CtlArea> areas;
};

struct CtlFile {
  std::shared_ptr<const std::string> text;  // what the views look into
  std::vector<CtlDivision> divisions;  // the first holds areas outside divisions
  int first_cr_lf_line = 0;            // the first line ending in CR LF; 0: none
  int cr_lf_lines = 0;
};


// True when word is keyword, letter case ignored, as Maximus compares them.
bool is_word(std::string_view word, std::string_view keyword);

// text with its letters in capitals: the key of a name Maximus compares
// without case.
std::string upper_case(std::string_view text);

// text without the blanks (spaces, tabs) at either end.
std::string_view trim_blanks(std::string_view text);

// True for a number as Maximus reads one: digits, at least one.
bool is_digits(std::string_view text);

// The words of text between blanks (spaces, tabs); the last of at most
// most_fields holds the rest of the text.
std::vector<std::string> split_blanks(std::string_view text,
                                      std::size_t most_fields = std::string::npos);

// Reads the text of a msgarea.ctl (LF or CR LF line ends) as Maximus's
// compiler does: divisions, nested ones among them, area definitions and
// their statements; ';' and '%' begin a comment wherever they stand.
CtlFile read_ctl(std::string text);

// The same without the statements of the areas, which a tool that reads
// each entry's lines itself does not need: the largest files hold millions.
CtlFile read_ctl_outline(std::string text);

}  // namespace tolvane::check
