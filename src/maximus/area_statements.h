#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The statements Maximus's compiler knows inside an area, and the words of
// its Style lines: the one place that names them. Every other room asks by
// what a statement or a word is, never by how it is spelt.
namespace tolvane::maximus {

// A statement inside an area, by what it is.
enum class Statement : std::uint8_t {
  kTag, kPath, kAcs, kDesc, kOrigin, kOwner, kMenuName, kBarricade, kAttachPath,
  kStyle, kRenum, kOverride, kApp,
  kUnknown,  // a word the compiler reports as an unknown statement
};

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
  Statement statement;
  StatementKind kind;
  Slot slot;               // where a single value goes; kCount: none (Override, App)
};

// The statement a keyword names (letter case aside, synonyms included):
// kUnknown for one the compiler does not know.
Statement statement_of(std::string_view keyword);
// The name and storage of a known statement; nullptr for kUnknown.
const StatementName* statement_name(Statement statement);
// Where a statement's single value goes; kCount for none.
Slot slot_of(Statement statement);

// The flags a Style line may set, bases apart.
enum class StyleFlag : std::uint8_t {
  kPvt, kPub, kReadOnly, kHiBit, kNet, kEcho, kConf, kAnon, kNoNameKludge,
  kRealName, kAlias, kAudit, kHidden, kAttach, kNoMailCheck,
};
inline constexpr std::size_t kStyleFlagCount = static_cast<std::size_t>(StyleFlag::kNoMailCheck) + 1;

// The message base a Style gives: Squish where no word names one.
enum class StyleBase : std::uint8_t { kSquish, kDotMsg };

// What one word of a Style line is to the compiler.
struct StyleWord {
  enum class Kind : std::uint8_t { kFlag, kBase, kLocal, kUnknown };
  Kind kind = Kind::kUnknown;
  StyleFlag flag = StyleFlag::kPub;     // kFlag
  StyleBase base = StyleBase::kSquish;  // kBase
  bool is(StyleFlag wanted) const { return kind == Kind::kFlag && flag == wanted; }
};
StyleWord style_word(std::string_view word);
// A word's name as Maximus's documentation writes it: "Pvt" for Private,
// "*.MSG" for SDM, "Local" for Loc; nullptr for one it does not know.
const char* style_word_name(std::string_view word);

// The compiler reads at most this many words of a Style line.
inline constexpr std::size_t kStyleWordsRead = 15;
// The words of a Style line that the compiler reads.
std::vector<std::string_view> style_words_read(std::string_view value);

// What Style lines add up to: the flags their words set, and the base, the
// later base word counting.
class Style {
 public:
  void add(std::string_view words);
  // Whether a word set the flag.
  bool written(StyleFlag flag) const { return (flags_ & bit(flag)) != 0; }
  // Whether the compiler stores it: Pub where neither Pub nor Pvt is
  // written; no Attach or Audit on a *.MSG base.
  bool has(StyleFlag flag) const { return (stored_flags() & bit(flag)) != 0; }
  StyleBase base() const { return base_; }
  // What it stores, as one text to compare ("Squish | Pub RealName").
  std::string value() const;
  // How many flags, and the base, the two store otherwise.
  std::size_t apart_from(const Style& other) const;

 private:
  static std::uint32_t bit(StyleFlag flag) { return 1u << static_cast<unsigned>(flag); }
  std::uint32_t stored_flags() const;
  std::uint32_t flags_ = 0;
  StyleBase base_ = StyleBase::kSquish;
};

// What Style lines with these words store, as compile_area compares it.
std::string style_value(std::string_view words);
// The same for the words of several Style lines, which add up.
std::string style_value(const std::vector<std::string_view>& lines);
// How many flags, and whether the base, the Style lines of a and of b store
// otherwise: 0 where they store alike.
std::size_t style_lines_apart(const std::vector<std::string_view>& a,
                              const std::vector<std::string_view>& b);

// The form the compiler asks of a statement that its value breaks, in a
// sysop's words ("(Owner takes at most 4 characters)"); nullptr where the
// form is kept. Owner holds at most 4 characters, Barricade and MenuName
// two words, Override three and an optional one-letter fourth.
const char* broken_statement_form(Statement statement, std::string_view value);
// Whether a Renum's value has the form "Max <n>" or "Days <n>" (words
// behind the number are ignored).
bool renum_form_kept(std::string_view value);
// The slot a Renum's value goes to (kRenumMax, kRenumDays); kCount where
// its first word is neither, which the compiler reports and does not store.
Slot renum_slot(std::string_view value);

}  // namespace tolvane::maximus
