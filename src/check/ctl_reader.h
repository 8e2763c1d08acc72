#pragma once

#include <string>
#include <vector>

namespace tolvane::check {

// One statement inside an area definition, as Maximus's compiler sees it.
struct CtlStatement {
  int line = 0;             // line number in the file
  std::string keyword;      // the first word, as written
  std::string value;        // the rest, up to a comment character
  std::string text;         // the whole piece as read
  std::string cut;          // from a ';' or '%' in the value on: dropped
  bool continuation = false;  // the rest of an over-long line
};

struct CtlArea {
  int line = 0;
  std::string name;
  std::string name_text;  // the name with what a comment character cut off
  std::vector<CtlStatement> statements;  // behind the MsgArea line, End not included
};

struct CtlDivision {
  int line = 0;           // 0 for the areas outside every division
  std::string text;       // the MsgDivisionBegin line
  std::vector<std::string> fields;  // name, access rule, display file, description
  std::vector<CtlArea> areas;
};

struct CtlFile {
  std::vector<CtlDivision> divisions;  // the first holds areas outside divisions
};

// Maximus reads at most this much of a line inside an area definition.
inline constexpr std::size_t kMaximusPiece = 119;

// True when word is keyword, letter case ignored, as Maximus compares them.
bool is_word(const std::string& word, const char* keyword);

// The words of text between blanks (spaces, tabs); the last of at most
// most_fields holds the rest of the text.
std::vector<std::string> split_blanks(const std::string& text,
                                      std::size_t most_fields = std::string::npos);

// Reads the text of a msgarea.ctl (LF or CR LF line ends) as Maximus's
// compiler does: divisions, area definitions and their statements.
CtlFile read_ctl(const std::string& text);

}  // namespace tolvane::check
