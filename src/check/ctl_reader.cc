#include "check/ctl_reader.h"

#include <sstream>

#include "config/config_line.h"

namespace tolvane::check {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trim_left(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  return text.substr(start);
}

// The first word and the rest behind its blanks.
void split_first_word(const std::string& text, std::string& word, std::string& rest) {
  std::size_t end = 0;
  while (end < text.size() && !is_blank(text[end])) ++end;
  word = text.substr(0, end);
  rest = trim_left(text.substr(end));
}

CtlStatement statement_of(const std::string& piece, int line) {
  CtlStatement statement;
  statement.line = line;
  statement.text = piece;
  std::string value;
  split_first_word(trim_left(piece), statement.keyword, value);
  const std::size_t comment = value.find_first_of(";%");
  statement.value = value.substr(0, comment);
  if (comment != std::string::npos) statement.cut = value.substr(comment);
  return statement;
}

class Reader {
 public:
  CtlFile read(const std::string& text) {
    file_.divisions.emplace_back();  // the areas outside every division
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
      ++number;
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      if (area_ != nullptr) {
        read_area_line(raw, number);
      } else {
        read_outer_line(raw, number);
      }
    }
    return file_;
  }

 private:
  void read_outer_line(const std::string& raw, int number) {
    const std::string line = trim_left(raw);
    if (line.empty() || line[0] == ';' || line[0] == '%') return;
    std::string keyword, rest;
    split_first_word(line, keyword, rest);
    if (is_word(keyword, "MsgDivisionBegin")) {
      CtlDivision division;
      division.line = number;
      division.text = raw;
      division.fields = split_blanks(rest, 4);
      file_.divisions.push_back(division);
      division_ = file_.divisions.size() - 1;
    } else if (is_word(keyword, "MsgDivisionEnd")) {
      division_ = 0;
    } else if (is_word(keyword, "MsgArea")) {
      CtlArea area;
      area.line = number;
      area.name_text = rest;
      area.name = rest.substr(0, rest.find_first_of(";% \t"));
      file_.divisions[division_].areas.push_back(area);
      area_ = &file_.divisions[division_].areas.back();
    }
  }

  // Maximus reads 119 characters at a time; the rest of a longer line is a
  // statement of its own.
  void read_area_line(const std::string& raw, int number) {
    for (std::size_t at = 0; at == 0 || at < raw.size(); at += kMaximusPiece) {
      const std::string piece = raw.substr(at, kMaximusPiece);
      const std::string line = trim_left(piece);
      if (line.empty() || (at == 0 && (line[0] == ';' || line[0] == '%'))) {
        if (raw.size() <= kMaximusPiece) return;
        continue;
      }
      CtlStatement statement = statement_of(piece, number);
      statement.continuation = at > 0;
      if (!statement.continuation && is_word(statement.keyword, "End")) {
        area_ = nullptr;
        return;
      }
      area_->statements.push_back(statement);
    }
  }

  CtlFile file_;
  std::size_t division_ = 0;
  CtlArea* area_ = nullptr;
};

}  // namespace

bool is_word(const std::string& word, const char* keyword) {
  return word.size() == std::char_traits<char>::length(keyword) &&
         config::equal_ignoring_case(word.c_str(), keyword, word.size());
}

std::vector<std::string> split_blanks(const std::string& text, std::size_t most_fields) {
  std::vector<std::string> parts;
  std::string rest = trim_left(text);
  while (!rest.empty() && parts.size() + 1 < most_fields) {
    std::string word;
    split_first_word(rest, word, rest);
    parts.push_back(word);
  }
  if (!rest.empty()) parts.push_back(rest);
  return parts;
}

CtlFile read_ctl(const std::string& text) { return Reader().read(text); }

}  // namespace tolvane::check
