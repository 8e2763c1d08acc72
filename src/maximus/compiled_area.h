#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "maximus/ctl_reader.h"
#include "maximus/opened_paths.h"

namespace tolvane::maximus {

// How the compiler stores a statement's value.
enum class StatementKind {
  kText,     // the value up to a comment character, blanks at its end kept
  kWords,    // words, however many blanks stand between them
  kPath,     // a path: blanks at its end cut, a separator at its end added
  kOrigin,   // two addresses and a text
  kStyle,    // flags and a base, adding up over Style lines
  kRenum,    // Max or Days, a number each
  kList,     // each line an entry of a list, in order
  kNothing,  // read and not stored in the area
};

// An area entry's statements, each by the value it gives. kName is the
// MsgArea line; tolvane writes kName to kOrigin, in this order; the
// compiler keeps one value of each but kName in an area record (Override
// is a list beside them).
struct EntryStatements {
  enum Slot : int {
    kName, kTag, kDesc, kPath, kAcs, kStyle, kOrigin,
    kOwner, kMenuName, kBarricade, kAttachPath, kRenumMax, kRenumDays, kCount
  };
  // How many tolvane writes: kName to kOrigin.
  static constexpr int kWritten = kOrigin + 1;
};
using Slot = EntryStatements::Slot;
inline constexpr std::size_t kSlotCount = Slot::kCount;

// One statement name the compiler knows.
struct StatementName {
  std::string_view name;   // as Maximus's documentation writes it
  std::string_view other;  // its synonym; empty: none
  StatementKind kind;
  Slot slot;               // where a single value goes
};

// The statement a keyword names (letter case aside, synonyms included), or
// nullptr for one the compiler does not know.
const StatementName* area_statement(std::string_view keyword);
// Its name: "Desc" for Description; nullptr for an unknown keyword.
const char* area_statement_name(std::string_view keyword);

// A word Maximus takes after Style, with its synonym's name: "Pvt" for
// Private, "*.MSG" for SDM, "Local" for Loc; nullptr for one it does not
// know.
const char* style_word_name(std::string_view word);
// The compiler reads at most this many words of a Style line.
inline constexpr std::size_t kStyleWordsRead = 15;

// One value the compiler stores.
struct StoredValue {
  bool given = false;
  std::string value;         // what the compiler keeps, as it is compared
  std::string_view keyword;  // the statement's name as the file writes it
  std::string shown;         // the value in the file's own words
  int line = 0;              // of the statement that gives it
  int statement = -1;        // its index among the area's statements
  const char* text = nullptr;  // where that statement stands in the file's text
};

// What the compiler stores for one area: each slot the later statement
// that gives it, Style lines added up, the Override lines in order.
// Unknown statements and App lines store nothing.
struct CompiledArea {
  std::array<StoredValue, kSlotCount> slots;
  std::vector<StoredValue> overrides;

  const StoredValue& operator[](Slot slot) const { return slots[static_cast<std::size_t>(slot)]; }
};

// The area may come from an outline: its statements are read for it.
CompiledArea compile_area(const CtlArea& area, Host host);

// What a slot holds when no statement gives it: an empty text, Renum 0,
// Style of a Squish base and Pub.
const std::string& default_value(Slot slot);

// The value of a Path as stored: blanks at its end cut (tabs kept), and
// the host's separator added where it does not end in one.
std::string stored_path(std::string_view path, Host host);

// What an Origin line stores: its addresses as numbers (a ".0" point and
// an "@domain" are no part of them), its text as written.
std::string origin_value(std::string_view value);

// The form the compiler asks of a statement that its value breaks, in a
// sysop's words ("(Owner takes at most 4 characters)"); nullptr where the
// form is kept. Owner holds at most 4 characters, Barricade and MenuName
// two words, Override three and an optional one-letter fourth.
const char* broken_statement_form(std::string_view keyword, std::string_view value);
// Whether a Renum's value has the form "Max <n>" or "Days <n>" (words
// behind the number are ignored).
bool renum_form_kept(std::string_view value);
// The words of a Style line that the compiler reads: at most
// kStyleWordsRead of them.
std::vector<std::string_view> style_words_read(std::string_view value);

// What Style lines with these words store, as compile_area compares it.
std::string style_value(std::string_view words);
// The same for the words of several Style lines, which add up.
std::string style_value(const std::vector<std::string_view>& lines);
// How many flags, and whether the base, the Style lines of a and of b store
// otherwise: 0 where they store alike.
std::size_t style_lines_apart(const std::vector<std::string_view>& a,
                              const std::vector<std::string_view>& b);

// A stored Path as Maximus on host opens it: for UNIX with its drive
// letter dropped and '\\' read as '/' (unix_path_of); on OS/2 and Windows
// '/' and '\\' alike and letter case ignored; on both "." parts, doubled
// separators and one at the end as the file system reads them (as
// nothing), and a CR at the end (a CR LF line end a UNIX build kept) no
// part of it.
std::string opened_path(std::string_view path, Host host);

// The message base an area's record opens, as a key: areas of one key share
// a base. Its kind (a Squish base is a file, *.MSG a directory) and its
// Path as Maximus opens it.
std::string base_key(const CompiledArea& area, Host host);
// The base in a sysop's words: "'/m/chat/' (Squish)".
std::string base_shown(const CompiledArea& area);

// The access rule of an Override line: its third word ("MESSAGE Msg_Enter
// Sysop" holds "Sysop").
std::string_view override_rule(std::string_view value);

// Whether the area's Style holds a flag, named as Maximus's documentation
// writes it ("ReadOnly").
bool style_holds(const CompiledArea& area, std::string_view flag);

}  // namespace tolvane::maximus
