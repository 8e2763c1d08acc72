#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "maximus/area_statements.h"
#include "maximus/ctl_syntax.h"
#include "maximus/division_names.h"

namespace tolvane::maximus {

// The texts below are views into the file's text, which the CtlFile holds.

// One statement inside an area definition, as Maximus's compiler sees it.
// A piece is at most kAreaLineLimit characters, so its parts are kept as
// small offsets: the largest files hold millions of statements.
struct CtlStatement {
  const char* start = nullptr;   // the piece as read, in the file's text
  int line = 0;                  // line number in the file
  std::uint8_t length = 0;
  std::uint8_t keyword_at = 0, keyword_length = 0;
  std::uint8_t value_at = 0, value_length = 0;
  std::uint8_t cut_at = 0;       // the cut runs to the end; at length: none
  bool continuation = false;     // the rest of an over-long line
  Statement statement = Statement::kUnknown;  // what its keyword names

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

class CtlFileReader;
class AreaStatements;

// An area definition. Its statements are asked of AreaStatements, which
// reads them where the file was read as an outline.
class CtlArea {
 public:
  int line = 0;
  std::string_view name;       // the first word behind MsgArea
  std::string_view name_text;  // all behind MsgArea and its blanks
  bool cr_kept = false;        // read as Maximus for UNIX reads CR LF
  std::string_view whole;  // from the MsgArea line to the End line, comments included

 private:
  friend class CtlFileReader;
  friend class AreaStatements;
  std::vector<CtlStatement> statements_;  // behind the MsgArea line, End not included
  bool statements_read_ = false;          // false in an outline
};

// The statements of an area, however its file was read: an outline's are
// read from the area's text here.
class AreaStatements {
 public:
  explicit AreaStatements(const CtlArea& area);
  const std::vector<CtlStatement>& all() const { return *statements_; }
  std::size_t size() const { return statements_->size(); }
  const CtlStatement& operator[](std::size_t i) const { return (*statements_)[i]; }
  auto begin() const { return statements_->begin(); }
  auto end() const { return statements_->end(); }

 private:
  std::vector<CtlStatement> read_;
  const std::vector<CtlStatement>* statements_;
};

// The display file field of a division without one.
inline constexpr std::string_view kNoDisplayFile = ".";

// The fields of a MsgDivisionBegin line, split on blanks as the compiler
// splits them; a field the line lacks is empty.
struct DivisionFields {
  std::string name;
  std::string access;   // its access rule
  std::string display;  // its display file, "." for none
  std::string desc;     // the rest of the line
  std::size_t count = 0;  // how many the line gives, at most 4
};

struct CtlDivision {
  int line = 0;                // 0 for the areas outside every division
  std::string_view text;       // the MsgDivisionBegin line
  std::string_view end;        // its MsgDivisionEnd line; empty where none comes
  DivisionFields fields;
  std::size_t outer = 0;       // the division it stands in; 0: none
  std::size_t outermost = 0;   // the outermost of those; 0: none
  std::size_t depth = 0;       // how many divisions it stands in
  std::size_t name_key = DivisionNames::kRoot;  // its full name ("Outer.Inner") as a key
  std::size_t name_length = 0;  // of its full name
  std::vector<CtlArea> areas;
};

// An Include line outside areas: the compiler reads the named file's lines
// in its place.
struct CtlInclude {
  int line = 0;
  std::string_view name;          // behind the keyword, blanks at its ends cut
  std::size_t divisions_before;   // how many divisions began before it
  std::size_t areas_before;       // how many areas stood before it, in every division
};

// A line outside areas that the compiler reports as an unknown statement.
struct CtlOuterLine {
  int line = 0;
  std::string_view text;
  bool continuation = false;  // the rest of an over-long line
};

struct CtlFile {
  std::shared_ptr<const std::string> text;  // what the views look into
  std::vector<CtlDivision> divisions;  // the first holds areas outside divisions
  DivisionNames names;                 // the keys of the divisions' full names
  std::vector<CtlOuterLine> unknown;   // outside areas, in line order
  std::vector<CtlInclude> includes;    // in line order
  int first_cr_lf_line = 0;            // the first line ending in CR LF; 0: none
  int cr_lf_lines = 0;
};

// Reads the text of a msgarea.ctl (LF or CR LF line ends) as Maximus's
// compiler does: divisions, nested ones among them, area definitions and
// their statements, each line in the pieces the compiler's buffers read.
CtlFile read_ctl(std::string text);

// The same without the statements of the areas, which a tool that reads
// each entry's lines itself, or only those of the entries it compares,
// does not need: the largest files hold millions.
CtlFile read_ctl_outline(std::string text);

// An outline as Maximus for UNIX reads a file of CR LF line ends: the CR
// is part of its line, and so of the word or value it ends ("Normal\r").
CtlFile read_ctl_outline_keeping_cr(std::string text);


// The name Maximus knows a division by, its outer divisions' included
// ("Outer.Inner"); empty for the areas outside divisions.
std::string full_name(const CtlFile& file, std::size_t division);

// The key of each division's full name of file among other's names:
// DivisionNames::kNone where no division of other has that name or one
// that begins with it, kRoot for the areas outside. Part by part, so that
// nested divisions cost no more than the file.
std::vector<std::size_t> division_keys_in(const CtlFile& file, const CtlFile& other);

// The same for a report: a name of more than kShownNameLimit characters is
// shown by its outermost and its own part around the number of divisions
// between ("Outer.(9998 more).Inner"), so that what is said of divisions
// nested deep stays in proportion to the file.
inline constexpr std::size_t kShownNameLimit = 120;
std::string shown_name(const CtlFile& file, std::size_t division);

}  // namespace tolvane::maximus
