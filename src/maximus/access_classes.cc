/*
 * Turns the text of an access.ctl into classes sorted by level and a list of troubles. Lines are
 * read one at a time: Access opens a block, Level and Alias fill the class it added, and End
 * closes it. The sort waits for the last line, because a name lookup takes its first match.
 */
#include "maximus/access_classes.h"

#include <algorithm>
#include <string>

#include "maximus/ctl_syntax.h"

namespace tolvane::maximus {

namespace {

// The compiler's level for a class that names none.
constexpr std::uint16_t kLevelUnsaid = 10;

// A line of access.ctl without its comment and the blanks in front.
std::string_view statement_of(std::string_view line) {
  line = trim_left(area_line_without_comment(line));
  // At the end only the '\r' goes; blanks before it stay, being part of a name or alias.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

class ClassReader {
 public:
  void read(std::string_view line, int number) {
    std::string_view keyword, rest;
    split_first_word(statement_of(line), keyword, rest);
    if (is_word(keyword, "Access")) {
      begin_class(rest, number);
    } else if (is_word(keyword, "End")) {
      open_ = false;
    } else if (open_ && is_word(keyword, "Level")) {
      if (current_ != nullptr) current_->level = atol_as_word(rest);
    } else if (open_ && is_word(keyword, "Alias")) {
      if (current_ != nullptr) current_->alias = std::string(rest);
    }
  }

  AccessCtl finish() {
    // Added last under its opening line, so troubles may be out of line order.
    if (open_) trouble(open_line_, open_text_, "the class has no End");
    // The sort is stable, so classes of one level keep the file's order.
    std::stable_sort(read_.classes.begin(), read_.classes.end(),
                     [](const AccessClass& a, const AccessClass& b) { return a.level < b.level; });
    return std::move(read_);
  }

 private:
  void begin_class(std::string_view name, int number) {
    const std::string text = "Access " + std::string(trim_blanks(name));
    // The open block keeps its class here, so later lines overwrite that one: Access A, Level 20,
    // Access B, Level 50, End leaves A at 50 and no B.
    if (open_) {
      trouble(number, text,
              "an Access line inside a class, whose End is missing: the compiler reads this "
              "block's lines into the class before");
      return;
    }
    open_ = true;
    open_line_ = number;
    open_text_ = text;
    const bool known = std::any_of(read_.classes.begin(), read_.classes.end(),
                                   [&](const AccessClass& c) { return is_word(c.name, name); });
    if (known) {
      trouble(number, text, "a second class of one name: the compiler refuses it, the first stands");
      // The block stays open to its End, but with no class to set, its Level and Alias lines
      // change nothing.
      current_ = nullptr;
      return;
    }
    read_.classes.push_back(AccessClass{std::string(name), "", kLevelUnsaid});
    // The pointer holds because the vector grows only here, and each growth sets it anew.
    current_ = &read_.classes.back();
  }

  void trouble(int line, std::string text, const char* what) {
    read_.troubles.push_back(AccessCtlTrouble{line, std::move(text), what});
  }

  AccessCtl read_;
  bool open_ = false;
  AccessClass* current_ = nullptr;  // the class the open block sets; none for a refused one
  int open_line_ = 0;
  std::string open_text_;
};

}  // namespace

const AccessClasses& distributed_classes() {
  // Written in rising order of level, which lookups rely on, since nothing sorts this list.
  static const AccessClasses kClasses = {
      {"Transient", "Twit", 0}, {"Demoted", "Disgrace", 10}, {"Limited", "", 20},
      {"Normal", "", 30},       {"Worthy", "", 40},          {"Privil", "", 50},
      {"Favored", "", 60},      {"Extra", "", 70},           {"Clerk", "", 80},
      {"AsstSysop", "", 90},    {"Sysop", "", 100},          {"Hidden", "", 65535},
  };
  return kClasses;
}

AccessCtl read_access_ctl(std::string_view text) {
  ClassReader reader;
  for_each_line(text, 1, [&](std::string_view line, int number, bool) {
    reader.read(line, number);
    return true;
  });
  return reader.finish();
}

AccessClasses read_access_classes(std::string_view text) { return read_access_ctl(text).classes; }

}  // namespace tolvane::maximus
