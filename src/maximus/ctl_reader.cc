/*
 * Splits the text of a msgarea.ctl into divisions, areas, statements, includes and unknown lines,
 * all as views into one shared text. The reader is a state machine: with area_ null a piece of a
 * line is read as an outer line, otherwise as a statement of the open area, and the state also
 * sets how long a piece may be. An outline notes just the extent of an area; AreaStatements later
 * runs a second reader over that extent to get the statements. The name functions at the end
 * follow the outer indexes from a division to the outermost one.
 */
#include "maximus/ctl_reader.h"

#include <algorithm>
#include <string_view>
#include <utility>


namespace tolvane::maximus {
namespace {

// The comment is cut before the first word is taken: "End;x" ends an area.
CtlStatement statement_in(std::string_view piece, int line, bool continuation) {
  // The casts below would silently wrap for a longer piece. Callers cut pieces to kAreaLineLimit,
  // so this check is what keeps lengths and offsets true if the limit is raised.
  static_assert(kAreaLineLimit <= UINT8_MAX, "a piece's offsets are bytes");
  CtlStatement statement;
  statement.line = line;
  statement.start = piece.data();
  statement.length = static_cast<std::uint8_t>(piece.size());
  statement.continuation = continuation;
  const std::string_view text = trim_left(piece);
  const std::size_t comment = area_comment_start(text);
  std::string_view keyword, value;
  split_first_word(text.substr(0, comment), keyword, value);
  // The offset is a distance between pointers, so it holds just for views cut out of piece itself,
  // not for copies of its text.
  const auto offset = [&piece](std::string_view part) {
    return static_cast<std::uint8_t>(part.data() - piece.data());
  };
  statement.keyword_at = offset(keyword);
  statement.keyword_length = static_cast<std::uint8_t>(keyword.size());
  statement.value_at = offset(value);
  statement.value_length = static_cast<std::uint8_t>(value.size());
  // The comment's position counts from the trimmed text, so it is turned into an offset in piece.
  // "Tag Y;old" gives value_at 4, value_length 1 and cut_at 5 of length 9; without a comment
  // cut_at equals length and cut() is empty.
  statement.cut_at = comment == std::string_view::npos ? statement.length
                                                       : offset(text.substr(comment));
  statement.statement = statement_of(keyword);
  return statement;
}

// An entry of tolvane's: Tag, Desc, Path, ACS, Style, Origin and a few take
// lines; later areas are taken to be like the one before.
constexpr std::size_t kUsualStatements = 8;

// A MsgDivisionBegin line's fields behind its keyword.
DivisionFields division_fields(std::string_view rest) {
  // At most four fields come back, which keeps the index into in_order within bounds. The fourth
  // takes the rest of the line: "Fido_Net Normal . Fido echoes" gives the description "Fido
  // echoes".
  std::vector<std::string> words = split_blanks(rest, 4);
  DivisionFields fields;
  fields.count = words.size();
  std::string* const in_order[] = {&fields.name, &fields.access, &fields.display, &fields.desc};
  for (std::size_t i = 0; i < words.size(); ++i) *in_order[i] = std::move(words[i]);
  return fields;
}

}  // namespace

class CtlFileReader {
 public:
  explicit CtlFileReader(bool statements, bool keep_cr = false)
      : statements_(statements), keep_cr_(keep_cr) {}

  CtlFile read(std::string text) {
    // The text moves to its final place before any view is taken. Moving the CtlFile later moves
    // the pointer and not the characters, so the views stay valid.
    file_.text = std::make_shared<const std::string>(std::move(text));
    file_.divisions.emplace_back();  // the areas outside every division
    const std::string_view all(*file_.text);
    for_each_line(all, 1, [this](std::string_view raw, int number, bool cr_lf) {
      if (cr_lf) {
        if (file_.first_cr_lf_line == 0) file_.first_cr_lf_line = number;
        ++file_.cr_lf_lines;
      }
      read_line(raw, number);
      return true;
    }, keep_cr_);
    if (area_ != nullptr) end_area_at(all.substr(all.size()));  // cut off before its End
    return std::move(file_);
  }

 private:
  // Each buffer's worth of a line is read as a line of its own; the buffer
  // is the one of the state the compiler is in when it reads it.
  void read_line(std::string_view raw, int number) {
    // A longer line must go through the loop below even in an outline, because a later piece of it
    // may begin with End and close the area.
    if (area_ != nullptr && !statements_ && raw.size() <= kAreaLineLimit) {
      // The outline wants only the End of each area.
      const std::string_view line = trim_left(raw);
      if (line.empty() || (line[0] != 'E' && line[0] != 'e')) return;
    }
    std::size_t at = 0;
    do {
      // The limit is chosen anew for each piece, since the piece before may have begun or ended an
      // area: what is left of a long MsgArea line is read as statements.
      const std::size_t limit = area_ != nullptr ? kAreaLineLimit : kOuterLineLimit;
      const std::string_view piece = raw.substr(at, limit);
      if (area_ != nullptr) {
        read_area_piece(piece, raw, number, at > 0);
      } else {
        read_outer_piece(piece, raw, number, at > 0);
      }
      at += limit;
    } while (at < raw.size());
  }

  void end_area_at(std::string_view last_line) {
    const char* begin = area_->whole.data();
    area_->whole = std::string_view(
        begin, static_cast<std::size_t>(last_line.data() + last_line.size() - begin));
  }

  void read_outer_piece(std::string_view piece, std::string_view raw, int number,
                        bool continuation) {
    // This test looks at the first character alone. A ';' further along an outer line stays part
    // of its text, unlike in an area.
    if (outer_line_is_passed_over(piece)) return;
    const std::string_view line = trim_left(piece);
    std::string_view keyword, rest;
    split_first_word(line, keyword, rest);
    if (keyword.empty()) return;
    const OuterKeyword outer = outer_keyword(keyword);
    if (outer == OuterKeyword::kDivisionBegin) {
      CtlDivision division;
      division.line = number;
      division.text = piece;
      division.fields = division_fields(rest);
      division.outer = open_.empty() ? 0 : open_.back();
      // This reference points into the vector that push_back below may reallocate, so it must not
      // be used after that call.
      const CtlDivision& around = file_.divisions[division.outer];
      const std::string_view name = division.fields.name;
      division.depth = open_.size();
      // Directly inside a top-level division, whose depth is 0, that division is the outermost;
      // deeper ones copy its index. With no division open both indexes are 0.
      division.outermost = around.depth == 0 ? division.outer : around.outermost;
      division.name_key = file_.names.key_within(around.name_key, name);
      division.name_length = open_.empty() ? name.size() : around.name_length + 1 + name.size();
      file_.divisions.push_back(std::move(division));
      open_.push_back(file_.divisions.size() - 1);
    } else if (outer == OuterKeyword::kDivisionEnd) {
      if (!open_.empty()) {
        file_.divisions[open_.back()].end = piece;
        open_.pop_back();
      }
    } else if (outer == OuterKeyword::kInclude) {
      file_.includes.push_back(CtlInclude{number, trim_blanks(rest), file_.divisions.size() - 1,
                                          areas_read_});
    } else if (outer == OuterKeyword::kArea) {
      CtlArea area;
      area.line = number;
      area.name_text = rest;
      area.statements_read_ = statements_;
      area.cr_kept = keep_cr_;
      std::string_view after_name;
      split_first_word(rest, area.name, after_name);
      if (statements_) area.statements_.reserve(std::max(kUsualStatements, last_statement_count_));
      const std::size_t division = open_.empty() ? 0 : open_.back();
      // The pointer is taken after the area has moved into the vector. It stays valid until End,
      // because no division or area is added while area_ is set.
      file_.divisions[division].areas.push_back(std::move(area));
      ++areas_read_;
      area_ = &file_.divisions[division].areas.back();
      // From the MsgArea line's own piece on: what the compiler reads as the area.
      area_->whole = std::string_view(
          piece.data(), static_cast<std::size_t>(raw.data() + raw.size() - piece.data()));
    } else {
      file_.unknown.push_back(CtlOuterLine{number, trim_blanks(piece), continuation});
    }
  }

  void read_area_piece(std::string_view piece, std::string_view raw, int number,
                       bool continuation) {
    const CtlStatement statement = statement_in(piece, number, continuation);
    if (statement.keyword_length == 0) return;  // blank, or a comment alone
    if (ends_area(statement.keyword())) {
      // The extent takes in the whole raw line, even where End stands in one of its later pieces;
      // a second reading stops at End by itself.
      end_area_at(raw);
      last_statement_count_ = area_->statements_.size();
      area_ = nullptr;
      return;
    }
    if (statements_) area_->statements_.push_back(statement);
  }

 public:
  // An area's own lines, read again in the state the compiler reads them:
  // what the MsgArea line's buffer left of it, then every line to the End.
  static std::vector<CtlStatement> statements_of(const CtlArea& area) {
    CtlFileReader reader(true, area.cr_kept);
    CtlArea copy;
    copy.whole = area.whole;
    reader.area_ = &copy;
    bool first = true;
    for_each_line(area.whole, area.line, [&reader, &first](std::string_view raw, int number, bool) {
      if (!first) {
        reader.read_line(raw, number);
      } else {
        first = false;
        // The area's extent starts at the piece that held MsgArea, so its first kOuterLineLimit
        // characters were read as the outer line and are skipped here. What follows is cut by the
        // area limit, as in the first reading, and may already hold End.
        for (std::size_t at = kOuterLineLimit; at < raw.size() && reader.area_ != nullptr;
             at += kAreaLineLimit) {
          reader.read_area_piece(raw.substr(at, kAreaLineLimit), raw, number, true);
        }
      }
      return reader.area_ != nullptr;
    }, area.cr_kept);
    return std::move(copy.statements_);
  }

 private:

  CtlFile file_;
  std::vector<std::size_t> open_;  // the divisions begun and not ended, inmost last
  CtlArea* area_ = nullptr;
  std::size_t areas_read_ = 0;
  std::size_t last_statement_count_ = 0;
  bool statements_;
  bool keep_cr_;
};

CtlFile read_ctl(std::string text) { return CtlFileReader(true).read(std::move(text)); }

// The area must outlive this object where its statements were read with the file; in an outline
// they are kept here, but still point into the file's text.
AreaStatements::AreaStatements(const CtlArea& area) : statements_(&area.statements_) {
  if (area.statements_read_) return;
  read_ = CtlFileReader::statements_of(area);
  statements_ = &read_;
}

CtlFile read_ctl_outline(std::string text) { return CtlFileReader(false).read(std::move(text)); }

CtlFile read_ctl_outline_keeping_cr(std::string text) {
  return CtlFileReader(false, true).read(std::move(text));
}

std::string shown_name(const CtlFile& file, std::size_t division) {
  const CtlDivision& shown = file.divisions[division];
  if (shown.name_length <= kShownNameLimit) return full_name(file, division);
  const std::size_t outermost = shown.outermost;
  const auto own = [&file](std::size_t d) { return file.divisions[d].fields.name; };
  if (shown.depth == 0) return own(division);
  // Both ends are shown, so a depth of 3 leaves two between: "Outer.(2 more).Inner".
  const std::string between =
      shown.depth > 1 ? "(" + std::to_string(shown.depth - 1) + " more)." : "";
  return own(outermost) + "." + between + own(division);
}

std::string full_name(const CtlFile& file, std::size_t division) {
  std::vector<const std::string*> names;
  for (std::size_t d = division; d != 0; d = file.divisions[d].outer) {
    names.push_back(&file.divisions[d].fields.name);
  }
  std::string name;
  for (auto part = names.rbegin(); part != names.rend(); ++part) {
    // The dot depends on the position too, so an empty outermost name still gives ".Inner", in
    // step with the name_length counted while reading.
    if (!name.empty() || part != names.rbegin()) name += '.';
    name += **part;
  }
  return name;
}

std::vector<std::size_t> division_keys_in(const CtlFile& file, const CtlFile& other) {
  std::vector<std::size_t> keys;
  keys.reserve(file.divisions.size());
  keys.push_back(DivisionNames::kRoot);
  // A division's outer one stands before it.
  for (std::size_t d = 1; d < file.divisions.size(); ++d) {
    const CtlDivision& division = file.divisions[d];
    keys.push_back(other.names.find_within(keys[division.outer], division.fields.name));
  }
  return keys;
}

}  // namespace tolvane::maximus
