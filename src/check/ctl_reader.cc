/*
 * Splits the text of a msgarea.ctl into divisions, areas and statements. Reader goes through it
 * line by line, and whether an area is open decides which of two methods takes the line: outside,
 * divisions and areas are begun; inside, a line is cut into pieces that become statements until
 * End. Statements and the extent of an area point into one shared copy of the text instead of
 * copying it. The outline mode takes the same path but stores no statements.
 */
#include "check/ctl_reader.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace tolvane::check {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_left(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  // A text of blanks gives an empty view at its end, still inside the same buffer, which the
  // offsets in statement_of rely on.
  return text.substr(start);
}

// The first word and the rest behind its blanks.
void split_first_word(std::string_view text, std::string_view& word, std::string_view& rest) {
  // text is a copy of the view, so a caller may pass the same variable as text and rest, as
  // split_blanks does.
  std::size_t end = 0;
  while (end < text.size() && !is_blank(text[end])) ++end;
  word = text.substr(0, end);
  rest = trim_left(text.substr(end));
}

// Where a comment begins: ';' or '%'.
std::size_t comment_start(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ';' || text[i] == '%') return i;
  }
  // npos fits the callers: substr(0, npos) keeps the whole text when there is no comment.
  return std::string_view::npos;
}

// The comment is cut before the first word is taken: "End;x" ends an area.
CtlStatement statement_of(std::string_view piece, int line) {
  // cut_at may equal the length of the piece, so the full length has to fit in a byte as well.
  static_assert(kMaximusPiece <= UINT8_MAX, "a piece's offsets are bytes");
  CtlStatement statement;
  statement.line = line;
  statement.start = piece.data();
  statement.length = static_cast<std::uint8_t>(piece.size());
  const std::string_view text = trim_left(piece);
  const std::size_t comment = comment_start(text);
  std::string_view keyword, value;
  split_first_word(text.substr(0, comment), keyword, value);
  // The part must be a view into piece, even when it is empty, or the difference means nothing.
  const auto offset = [&piece](std::string_view part) {
    return static_cast<std::uint8_t>(part.data() - piece.data());
  };
  // Offsets count from the start of the piece, leading blanks included. "  Desc  Fun; x" gives
  // keyword_at 2, value_at 8, value_length 3 and cut_at 11.
  statement.keyword_at = offset(keyword);
  statement.keyword_length = static_cast<std::uint8_t>(keyword.size());
  statement.value_at = offset(value);
  statement.value_length = static_cast<std::uint8_t>(value.size());
  // Without a comment this is the length of the piece, so nothing lies behind the cut.
  statement.cut_at = comment == std::string_view::npos ? statement.length
                                                       : offset(text.substr(comment));
  return statement;
}

// An entry of tolvane's: Tag, Desc, Path, ACS, Style, Origin and a few take
// lines; later areas are taken to be like the one before.
constexpr std::size_t kUsualStatements = 8;

// Reads one file: read moves the result out at its end.
class Reader {
 public:
  explicit Reader(bool statements) : statements_(statements) {}

  CtlFile read(std::string text) {
    // The text goes into shared storage before any view of it is taken. Moving or copying the
    // CtlFile then passes on the pointer while the characters stay put, which would not hold for a
    // short string kept as a plain member.
    file_.text = std::make_shared<const std::string>(std::move(text));
    file_.divisions.emplace_back();  // the areas outside every division
    const std::string_view all(*file_.text);
    int number = 0;
    for (std::size_t start = 0; start < all.size();) {
      std::size_t end = all.find('\n', start);
      // The last line may lack its newline. A newline at the very end starts no further line, and
      // an empty text has none.
      if (end == std::string_view::npos) end = all.size();
      std::string_view raw = all.substr(start, end - start);
      start = end + 1;
      ++number;
      if (!raw.empty() && raw.back() == '\r') {
        raw.remove_suffix(1);
        // A CR that ends the file without a newline is removed from the line but not counted as a
        // CR LF end.
        if (end < all.size()) {
          if (file_.first_cr_lf_line == 0) file_.first_cr_lf_line = number;
          ++file_.cr_lf_lines;
        }
      }
      if (area_ != nullptr) {
        read_area_line(raw, number);
      } else {
        read_outer_line(raw, number);
      }
    }
    // The empty view at the end of the text makes the area reach to the last character.
    if (area_ != nullptr) end_area_at(all.substr(all.size()));  // cut off before its End
    return std::move(file_);
  }

 private:
  void end_area_at(std::string_view last_line) {
    // whole starts as the MsgArea line and is stretched to the end of last_line, so both must lie
    // in the same text. area_ must still be set here, hence the calls before it is cleared.
    const char* begin = area_->whole.data();
    area_->whole = std::string_view(
        begin, static_cast<std::size_t>(last_line.data() + last_line.size() - begin));
  }

  void read_outer_line(std::string_view raw, int number) {
    const std::string_view line = trim_left(raw);
    std::string_view keyword, rest;
    split_first_word(line.substr(0, comment_start(line)), keyword, rest);
    // Blank lines and lines that begin with a comment character end up here.
    if (keyword.empty()) return;
    if (is_word(keyword, "MsgDivisionBegin")) {
      CtlDivision division;
      division.line = number;
      division.text = raw;
      // At most four fields, the fourth taking the rest: "Div Normal . My board" gives "Div",
      // "Normal", "." and "My board".
      division.fields = split_blanks(rest, 4);
      const std::string name = division.fields.empty() ? "" : division.fields[0];
      // A division S inside A becomes "A.S". The outer one is looked up before this one is put on
      // open_.
      division.full_name =
          open_.empty() ? name : file_.divisions[open_.back()].full_name + "." + name;
      file_.divisions.push_back(std::move(division));
      // Indexes, not pointers, since a further division can move the earlier ones in memory.
      open_.push_back(file_.divisions.size() - 1);
    } else if (is_word(keyword, "MsgDivisionEnd")) {
      // An end with no division open is passed over.
      if (!open_.empty()) open_.pop_back();
    } else if (is_word(keyword, "MsgArea")) {
      // The name and what a comment character cuts off it.
      const std::string_view after_keyword = trim_left(line.substr(keyword.size()));
      CtlArea area;
      area.line = number;
      // Taken from the uncut line: for "MsgArea A;B" name_text is "A;B" and name is "A".
      area.name_text = after_keyword;
      area.name = after_keyword.substr(0, after_keyword.find_first_of(";% \t"));
      if (statements_) area.statements.reserve(std::max(kUsualStatements, last_statement_count_));
      const std::size_t division = open_.empty() ? 0 : open_.back();
      file_.divisions[division].areas.push_back(std::move(area));
      // This pointer stays valid because no area or division is added while it is set: lines go to
      // read_area_line until End clears it.
      area_ = &file_.divisions[division].areas.back();
      area_->whole = raw;
    }
  }

  // Maximus reads 119 characters at a time; the rest of a longer line is a
  // statement of its own.
  void read_area_line(std::string_view raw, int number) {
    // An empty line still gets one round. A line of 128 characters gives two pieces, of 119 and 9.
    for (std::size_t at = 0; at == 0 || at < raw.size(); at += kMaximusPiece) {
      const std::string_view piece = raw.substr(at, kMaximusPiece);
      const std::string_view line = trim_left(piece);
      // A comment character at the start hides only the first piece; the rest of a long comment
      // line is still read as a statement.
      if (line.empty() || (at == 0 && (line[0] == ';' || line[0] == '%'))) {
        if (raw.size() <= kMaximusPiece) return;
        continue;
      }
      if (!statements_) {
        // The outline wants only the End of each area, which a first piece is.
        if (line[0] != 'E' && line[0] != 'e') return;
        std::string_view word, rest;
        split_first_word(line.substr(0, comment_start(line)), word, rest);
        // After a blank or comment piece the loop can arrive here with a later piece, which must
        // not end the area.
        if (at == 0 && is_word(word, "End")) {
          end_area_at(raw);
          area_ = nullptr;
        }
        return;
      }
      CtlStatement statement = statement_of(piece, number);
      statement.continuation = at > 0;
      // End is not stored as a statement, and whatever follows it on a long line is dropped.
      if (!statement.continuation && is_word(statement.keyword(), "End")) {
        end_area_at(raw);
        last_statement_count_ = area_->statements.size();
        area_ = nullptr;
        return;
      }
      area_->statements.push_back(std::move(statement));
    }
  }

  CtlFile file_;
  std::vector<std::size_t> open_;  // the divisions begun and not ended, inmost last
  CtlArea* area_ = nullptr;
  std::size_t last_statement_count_ = 0;
  bool statements_;
};

}  // namespace

namespace {

// Changes ASCII letters only, whatever the locale; other bytes compare as they are.
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool is_word(std::string_view word, std::string_view keyword) {
  // The sizes are compared first, as std::equal would otherwise read past a shorter keyword.
  return word.size() == keyword.size() &&
         std::equal(word.begin(), word.end(), keyword.begin(),
                    [](char a, char b) { return ascii_upper(a) == ascii_upper(b); });
}

std::string upper_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ascii_upper(c);
  return result;
}

bool is_digits(std::string_view text) {
  // An empty text is no number, though all_of alone would accept it.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view trim_blanks(std::string_view text) {
  text = trim_left(text);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> split_blanks(std::string_view text, std::size_t most_fields) {
  std::vector<std::string> parts;
  std::string_view rest = trim_left(text);
  // Stops one field early so that the last takes the rest with its blanks: with most_fields 2,
  // "Max 100 extra" gives "Max" and "100 extra".
  while (!rest.empty() && parts.size() + 1 < most_fields) {
    std::string_view word;
    split_first_word(rest, word, rest);
    parts.emplace_back(word);
  }
  if (!rest.empty()) parts.emplace_back(rest);
  return parts;
}

CtlFile read_ctl(std::string text) { return Reader(true).read(std::move(text)); }

CtlFile read_ctl_outline(std::string text) { return Reader(false).read(std::move(text)); }

}  // namespace tolvane::check
