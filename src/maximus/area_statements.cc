/*
 * Turns the keywords of an area's statements and the words of its Style lines into enum values by
 * way of fixed tables, and checks the form of some values. Keyword and Style word lookups match a
 * name or its synonym through is_word. Style gathers flags and a base over any number of add
 * calls; defaults and exclusions are worked out only when a stored result is asked for, so the
 * lines must all be added before that. The form checks at the end answer by return value and store
 * nothing.
 */
#include "maximus/area_statements.h"

#include "maximus/ctl_syntax.h"

namespace tolvane::maximus {
namespace {

using K = StatementKind;
using S = Statement;

// A row's position must equal its Statement's number, so a new statement goes into the enum and
// here at the same place. Renum's slot is only the first of its two: renum_slot picks between them
// from the value.
constexpr StatementName kAreaStatements[] = {
    {"Tag", {}, S::kTag, K::kText, Slot::kTag},
    {"Path", {}, S::kPath, K::kPath, Slot::kPath},
    {"ACS", {}, S::kAcs, K::kText, Slot::kAcs},
    {"Desc", "Description", S::kDesc, K::kText, Slot::kDesc},
    {"Origin", {}, S::kOrigin, K::kOrigin, Slot::kOrigin},
    {"Owner", {}, S::kOwner, K::kText, Slot::kOwner},
    {"MenuName", {}, S::kMenuName, K::kWords, Slot::kMenuName},
    {"Barricade", {}, S::kBarricade, K::kWords, Slot::kBarricade},
    {"AttachPath", {}, S::kAttachPath, K::kText, Slot::kAttachPath},
    {"Style", {}, S::kStyle, K::kStyle, Slot::kStyle},
    {"Renum", {}, S::kRenum, K::kRenum, Slot::kRenumMax},
    {"Override", {}, S::kOverride, K::kList, Slot::kCount},
    {"App", "Application", S::kApp, K::kNothing, Slot::kCount},
};

// statement_name finds an entry by its Statement.
constexpr bool in_statement_order() {
  for (std::size_t i = 0; i < sizeof kAreaStatements / sizeof kAreaStatements[0]; ++i) {
    if (static_cast<std::size_t>(kAreaStatements[i].statement) != i) return false;
  }
  return true;
}
// A row out of place stops the build here; otherwise statement_name would hand back another
// statement's kind and slot.
static_assert(in_statement_order(), "kAreaStatements stands in Statement's order");

struct StyleName {
  std::string_view name;
  std::string_view other;
  StyleWord word;
};

// The base is only a filler here: Style::add looks at it for kBase words alone.
constexpr StyleWord flag_word(StyleFlag flag) {
  return StyleWord{StyleWord::Kind::kFlag, flag, StyleBase::kSquish};
}

// In StyleFlag's order.
const StyleName kStyleFlags[kStyleFlagCount] = {
    {"Pvt", "Private", flag_word(StyleFlag::kPvt)},
    {"Pub", "Public", flag_word(StyleFlag::kPub)},
    {"ReadOnly", {}, flag_word(StyleFlag::kReadOnly)},
    {"HiBit", "HighBit", flag_word(StyleFlag::kHiBit)},
    {"Net", "Matrix", flag_word(StyleFlag::kNet)},
    {"Echo", "EchoMail", flag_word(StyleFlag::kEcho)},
    {"Conf", "Conference", flag_word(StyleFlag::kConf)},
    {"Anon", "Anonymous", flag_word(StyleFlag::kAnon)},
    {"NoNameKludge", {}, flag_word(StyleFlag::kNoNameKludge)},
    {"RealName", {}, flag_word(StyleFlag::kRealName)},
    {"Alias", {}, flag_word(StyleFlag::kAlias)},
    {"Audit", {}, flag_word(StyleFlag::kAudit)},
    {"Hidden", {}, flag_word(StyleFlag::kHidden)},
    {"Attach", {}, flag_word(StyleFlag::kAttach)},
    {"NoMailCheck", {}, flag_word(StyleFlag::kNoMailCheck)}};
// Outside kStyleFlags, because value() pairs flag bits with that table by index and these words
// have no bit. Their kPub, and Local's kSquish, are fillers too.
const StyleName kStyleOthers[] = {
    {"Squish", {}, {StyleWord::Kind::kBase, StyleFlag::kPub, StyleBase::kSquish}},
    {"*.MSG", "SDM", {StyleWord::Kind::kBase, StyleFlag::kPub, StyleBase::kDotMsg}},
    // Loc is the want of other kinds.
    {"Local", "Loc", {StyleWord::Kind::kLocal, StyleFlag::kPub, StyleBase::kSquish}}};

// An empty synonym means there is none, so it is not compared with the word at all.
bool names(const StyleName& entry, std::string_view word) {
  return is_word(word, entry.name) || (!entry.other.empty() && is_word(word, entry.other));
}

const StyleName* style_name_of(std::string_view word) {
  for (const StyleName& entry : kStyleFlags) {
    if (names(entry, word)) return &entry;
  }
  for (const StyleName& entry : kStyleOthers) {
    if (names(entry, word)) return &entry;
  }
  return nullptr;
}

}  // namespace

Statement statement_of(std::string_view keyword) {
  for (const StatementName& entry : kAreaStatements) {
    if (is_word(keyword, entry.name) || (!entry.other.empty() && is_word(keyword, entry.other))) {
      return entry.statement;
    }
  }
  return Statement::kUnknown;
}

// kUnknown stands behind the last row, so its index falls outside the table and gives nullptr.
const StatementName* statement_name(Statement statement) {
  const auto index = static_cast<std::size_t>(statement);
  return index < sizeof kAreaStatements / sizeof kAreaStatements[0] ? &kAreaStatements[index]
                                                                    : nullptr;
}

// For kRenum this is kRenumMax even on a Days line; a caller holding the value asks renum_slot
// instead.
Slot slot_of(Statement statement) {
  const StatementName* known = statement_name(statement);
  return known == nullptr ? Slot::kCount : known->slot;
}

StyleWord style_word(std::string_view word) {
  const StyleName* known = style_name_of(word);
  return known == nullptr ? StyleWord{} : known->word;
}

const char* style_word_name(std::string_view word) {
  const StyleName* known = style_name_of(word);
  return known == nullptr ? nullptr : known->name.data();  // a literal: it ends in NUL
}

std::vector<std::string_view> style_words_read(std::string_view value) {
  std::vector<std::string_view> words;
  std::string_view rest = trim_left(value), word;
  while (!rest.empty() && words.size() < kStyleWordsRead) {
    split_first_word(rest, word, rest);
    words.push_back(word);
  }
  return words;
}

// The limit holds for one call, so each Style line must come in a call of its own: two lines of
// ten words are read whole, one line of twenty loses five. Local and unknown words use up the
// limit too. Flags are only ever added; no word takes one back.
void Style::add(std::string_view words) {
  std::size_t read = 0;
  std::string_view rest = trim_left(words), word;
  while (!rest.empty() && read < kStyleWordsRead) {
    split_first_word(rest, word, rest);
    ++read;
    const StyleWord known = style_word(word);
    if (known.kind == StyleWord::Kind::kFlag) flags_ |= bit(known.flag);
    if (known.kind == StyleWord::Kind::kBase) base_ = known.base;  // the later base counts
  }
}

// Works on a copy, so written() still tells what the words said, and a base named on a later line
// still counts. "Attach SDM" sets only Attach; Pub is added, Attach goes with the *.MSG base, and
// Pub alone remains.
std::uint32_t Style::stored_flags() const {
  std::uint32_t flags = flags_;
  // Without Pub or Pvt an area is public; Attach and Audit are errors on a
  // *.MSG base, which stores neither.
  if ((flags & (bit(StyleFlag::kPub) | bit(StyleFlag::kPvt))) == 0) flags |= bit(StyleFlag::kPub);
  if (base_ == StyleBase::kDotMsg) flags &= ~(bit(StyleFlag::kAttach) | bit(StyleFlag::kAudit));
  return flags;
}

std::string Style::value() const {
  const std::uint32_t flags = stored_flags();
  std::string text = base_ == StyleBase::kDotMsg ? "*.MSG |" : "Squish |";
  // Bit i belongs to row i of kStyleFlags. Going by the table and not by the words gives "Alias
  // Public" and "Pub Alias" the same text, "Squish | Pub Alias".
  for (std::size_t i = 0; i < kStyleFlagCount; ++i) {
    if ((flags & (1u << i)) != 0) text += " " + std::string(kStyleFlags[i].name);
  }
  return text;
}

std::size_t Style::apart_from(const Style& other) const {
  std::uint32_t differ = stored_flags() ^ other.stored_flags();
  std::size_t count = base_ != other.base_ ? 1 : 0;
  // Each step clears the lowest bit set, so it runs once per differing flag. "Pvt" against "Pub
  // Alias" differs in three flags and gives 3.
  for (; differ != 0; differ &= differ - 1) ++count;
  return count;
}

std::string style_value(std::string_view words) {
  Style style;
  style.add(words);
  return style.value();
}

std::string style_value(const std::vector<std::string_view>& lines) {
  Style style;
  // Added line by line, not joined first, so that the word limit starts anew for each.
  for (const std::string_view words : lines) style.add(words);
  return style.value();
}

// Compares what is stored, not what is written: an empty line and "Pub" are 0 apart.
std::size_t style_lines_apart(const std::vector<std::string_view>& a,
                              const std::vector<std::string_view>& b) {
  Style first, second;
  for (const std::string_view words : a) first.add(words);
  for (const std::string_view words : b) second.add(words);
  return first.apart_from(second);
}

// Statements without a case here, Renum among them, give nullptr whatever their value;
// renum_form_kept judges a Renum.
const char* broken_statement_form(Statement statement, std::string_view value) {
  const std::vector<std::string> words = split_blanks(value);
  switch (statement) {
    case Statement::kOwner:
      return trim_blanks(value).size() > 4 ? "(Owner takes at most 4 characters)" : nullptr;
    case Statement::kBarricade:
      return words.size() != 2 ? "(Barricade takes two words)" : nullptr;
    case Statement::kMenuName:
      return words.size() != 2 ? "(MenuName takes two words)" : nullptr;
    case Statement::kOverride: {
      const bool letter_ok = words.size() == 3 || (words.size() == 4 && words[3].size() == 1);
      return letter_ok ? nullptr : "(Override takes three words and an optional letter)";
    }
    default:
      return nullptr;
  }
}

bool renum_form_kept(std::string_view value) {
  // The compiler takes the number and reads no further.
  const std::vector<std::string> words = split_blanks(value);
  // The size test comes first, as it guards words[1]. "Max 50 old" passes, "Max" and "Max x" do
  // not, and "Min 5" fails only at renum_slot.
  return words.size() >= 2 && is_digits(words[1]) && renum_slot(value) != Slot::kCount;
}

// Looks at the first word alone, so "Max" without a number still has a slot.
Slot renum_slot(std::string_view value) {
  std::string_view which, rest;
  split_first_word(trim_left(value), which, rest);
  if (is_word(which, "Max")) return Slot::kRenumMax;
  if (is_word(which, "Days")) return Slot::kRenumDays;
  return Slot::kCount;
}

}  // namespace tolvane::maximus
