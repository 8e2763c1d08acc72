/*
 * Reduces an area's statements to a list of settings in which differences of spelling that mean
 * nothing are gone. Two synonym tables turn keywords and style words into one name each. Compiler
 * takes the statements in file order: known ones go through set, where a later value replaces an
 * earlier one under the same key, while unknown ones and rests of long lines get numbered keys and
 * stay apart. Style lines are gathered in a StyleSet, and their value is filled in after the last
 * statement.
 */
#include "check/compiled_area.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tolvane::check {
namespace {

// Views, so that matching a word costs no measuring of the names.
struct Synonym {
  std::string_view name;
  std::string_view other;  // empty: none
};

// The first name of a row is the one handed out, so "application" and "App" both become "App".
// Compiler::take compares these spellings letter by letter, so a name changed here must change
// there too. A statement without a row is treated as unknown.
const Synonym kAreaStatements[] = {
    {"ACS", {}},      {"Path", {}},      {"Tag", {}},
    {"Desc", "Description"}, {"Origin", {}},  {"Owner", {}},
    {"MenuName", {}}, {"Override", {}},  {"Style", {}},
    {"Renum", {}},    {"Barricade", {}}, {"App", "Application"},
    {"AttachPath", {}}};

// Both words of a row give the same flag: "private" and "Pvt" are each stored as "Pvt".
// StyleSet::add tests for "Squish", "*.MSG" and "Local" in exactly this spelling.
const Synonym kStyleWords[] = {
    {"Pvt", "Private"},  {"Pub", "Public"},     {"ReadOnly", {}},
    {"HiBit", "HighBit"}, {"Net", "Matrix"},    {"Echo", "EchoMail"},
    {"Conf", "Conference"}, {"Local", "Loc"},   {"Anon", "Anonymous"},
    {"NoNameKludge", {}}, {"RealName", {}}, {"Alias", {}},
    {"Audit", {}},  {"Hidden", {}},   {"Attach", {}},
    {"NoMailCheck", {}}, {"Squish", {}}, {"*.MSG", "SDM"}};

template <std::size_t N>
const char* name_in(const Synonym (&table)[N], std::string_view word) {
  for (const Synonym& entry : table) {
    // The test for an empty synonym matters: is_word finds two empty texts equal, so without it an
    // empty word would match the first row that has no synonym.
    if (is_word(word, entry.name) || (!entry.other.empty() && is_word(word, entry.other))) {
      return entry.name.data();  // a literal: it ends in NUL
    }
  }
  return nullptr;
}

// A number as the compiler reads it: leading zeros are no part of it.
std::string number_value(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  // Works on the text, so a number of any length cannot overflow: "007" gives "7", and "000" gives
  // "0" rather than nothing.
  return first == std::string::npos ? "0" : digits.substr(first);
}

std::string joined(const std::vector<std::string>& words, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < words.size(); ++i) text += (text.empty() ? "" : " ") + words[i];
  return text;
}


// The base and flags that Style lines add up to.
class StyleSet {
 public:
  void add(std::string_view words) {
    for (const std::string& word : split_blanks(words)) {
      const char* name = style_word_name(word);
      if (name == nullptr) {
        flags_.push_back(upper_case(word));  // unknown: the compiler reports it
      } else if (std::string(name) == "Squish" || std::string(name) == "*.MSG") {
        base_ = name;  // the later base counts
      } else if (std::string(name) != "Local") {  // local is no flag: the want of others
        flags_.push_back(name);
      }
    }
  }

  // Gives the same text for style words that mean the same: "Echo Squish pvt Private" becomes
  // "Squish |Echo Pvt". Without a base the text starts with " |".
  std::string value() const {
    std::vector<std::string> flags = flags_;
    std::sort(flags.begin(), flags.end());
    // unique drops only equal neighbours, so the flags must be sorted first.
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
    return base_ + " |" + joined(flags, 0);
  }

 private:
  std::string base_;
  std::vector<std::string> flags_;
};

// Good for one area: run moves the settings out, and the counters and style flags are not reset.
class Compiler {
 public:
  std::vector<CompiledSetting> run(const CtlArea& area) {
    for (std::size_t s = 0; s < area.statements.size(); ++s) {
      take(area.statements[s], static_cast<int>(s));
    }
    // Must follow the loop, since any later Style line can still change the base or add flags.
    finish_style();
    return std::move(settings_);
  }

 private:
  void take(const CtlStatement& statement, int index) {
    // Tested first, because the first word of such a rest is just where the line was cut; it could
    // look like a known keyword and replace a real setting.
    if (statement.continuation) {
      add_own("(rest of a long line)", statement, index, std::string(statement.text()));
      return;
    }
    const std::string_view keyword = statement.keyword();
    const char* name = area_statement_name(keyword);
    if (name == nullptr) {
      // The key is in upper case, so "Colour" and "colour" share one counter and become COLOUR#1
      // and COLOUR#2.
      add_own(upper_case(keyword), statement, index, std::string(trim_blanks(statement.text())));
      return;
    }
    const std::string_view value = statement.value();
    const std::string name_text = name;
    if (name_text == "Style") {
      take_style(statement, index);
    } else if (name_text == "Renum" || name_text == "Override") {
      const std::vector<std::string> words = split_blanks(value);
      const bool renum = name_text == "Renum";
      // The word count is tested before words[1] is read. "Renum Max 0100 extra" passes and is
      // stored as "Renum Max" with value "100"; "Renum 100" fails and is kept as written under
      // "Renum#1".
      const bool known_renum = renum && words.size() >= 2 && is_digits(words[1]) &&
                               (is_word(words[0], "Max") || is_word(words[0], "Days"));
      if (renum && !known_renum) {
        add_own(name_text, statement, index, std::string(trim_blanks(value)));
        return;
      }
      // Renum Max and Days, and Override of each option, are settings
      // of their own.
      const std::string which = words.empty() ? ""
                                : renum       ? (is_word(words[0], "Max") ? "Max" : "Days")
                                              : upper_case(words[0]);
      set(name_text + " " + which, statement, index,
          renum ? number_value(words[1]) : joined(words, 1), std::string(trim_blanks(value)));
    } else if (name_text == "Path") {
      set(name_text, statement, index, std::string(kept_path(value)), std::string(value));
    } else {
      set(name_text, statement, index, std::string(value), std::string(value));
    }
  }

  void set(const std::string& key, const CtlStatement& statement, int index, std::string value,
           std::string shown) {
    const auto known = std::find_if(settings_.begin(), settings_.end(),
                                    [&key](const CompiledSetting& s) { return s.key == key; });
    // Line and index are those of the current statement. When it replaces an earlier one it takes
    // over that place in the list, so Desc, Path, Desc gives Desc first, with the line of the
    // third statement.
    CompiledSetting setting{key, std::move(value), std::string(statement.keyword()),
                            std::move(shown), statement.line, index};
    if (known == settings_.end()) {
      settings_.push_back(std::move(setting));
    } else {
      *known = std::move(setting);  // the later one counts
    }
  }

  // Statements the compiler does not take as settings stand each alone.
  void add_own(const std::string& key, const CtlStatement& statement, int index,
               std::string shown) {
    // Counting from 1 per key makes each key unique, so repeated statements do not replace one
    // another.
    const int count = ++own_counts_[key];
    std::string keyword =
        statement.continuation ? std::string("(rest of a long line)") : std::string(statement.keyword());
    settings_.push_back(CompiledSetting{key + "#" + std::to_string(count), shown,
                                        std::move(keyword), shown, statement.line, index});
  }

  void take_style(const CtlStatement& statement, int index) {
    if (style_at_ < 0) {
      // Reserves the place of the first Style line, with its line and index. The position is kept
      // as an index because settings_ may move its elements as it grows; nothing is removed from
      // it, so the index stays right.
      style_at_ = static_cast<int>(settings_.size());
      settings_.push_back(CompiledSetting{"Style", "", std::string(statement.keyword()), "",
                                          statement.line, index});
    }
    CompiledSetting& style = settings_[static_cast<std::size_t>(style_at_)];
    const std::string_view words_text = trim_blanks(statement.value());
    // The words of several Style lines are shown as one text, joined by a blank.
    if (!words_text.empty()) style.shown += (style.shown.empty() ? "" : " ") + std::string(words_text);
    style_.add(statement.value());
  }

  void finish_style() {
    if (style_at_ >= 0) settings_[static_cast<std::size_t>(style_at_)].value = style_.value();
  }

  std::vector<CompiledSetting> settings_;
  std::map<std::string, int> own_counts_;
  // -1 until a Style line is met; an area without one gets no Style setting.
  int style_at_ = -1;
  StyleSet style_;
};

}  // namespace

const char* area_statement_name(std::string_view keyword) {
  return name_in(kAreaStatements, keyword);
}

const char* style_word_name(std::string_view word) { return name_in(kStyleWords, word); }

std::vector<CompiledSetting> compile_area(const CtlArea& area) { return Compiler().run(area); }

std::string_view kept_path(std::string_view path) {
  while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.remove_suffix(1);
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return path;
}

std::string style_value(std::string_view words) {
  StyleSet style;
  style.add(words);
  return style.value();
}

}  // namespace tolvane::check
