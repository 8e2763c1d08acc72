/*
 * Supplies Maximus access classes, either from a built-in table or parsed from control file text.
 * Both lists run from the lowest level to the highest. The parser keeps one flag for an open
 * class, and Level and Alias lines count only while it is set.
 */
#include "maximus/access_classes.h"

#include <algorithm>
#include <string>

#include "maximus/ctl_syntax.h"

namespace tolvane::maximus {

const AccessClasses& distributed_classes() {
  static const AccessClasses kClasses = {
      {"Transient", "Twit", 0}, {"Demoted", "Disgrace", 10}, {"Limited", "", 20},
      {"Normal", "", 30},       {"Worthy", "", 40},          {"Privil", "", 50},
      {"Favored", "", 60},      {"Extra", "", 70},           {"Clerk", "", 80},
      {"AsstSysop", "", 90},    {"Sysop", "", 100},          {"Hidden", "", 65535},
  };
  return kClasses;
}

AccessClasses read_access_classes(std::string_view text) {
  AccessClasses classes;
  bool in_class = false;
  for_each_line(text, 1, [&](std::string_view line, int, bool) {
    line = trim_blanks(line.substr(0, line.find_first_of("%;")));
    // Trimmed again because blanks may stand before the carriage return.
    if (!line.empty() && line.back() == '\r') line = trim_blanks(line.substr(0, line.size() - 1));
    std::string_view keyword, rest;
    split_first_word(line, keyword, rest);
    std::string_view value, unused;
    split_first_word(rest, value, unused);
    if (is_word(keyword, "Access")) {
      classes.push_back(AccessClass{std::string(value), "", 0});
      in_class = true;
    } else if (is_word(keyword, "End")) {
      in_class = false;
    } else if (in_class && is_word(keyword, "Level")) {
      // Capping after each digit keeps the number from overflowing: 70000 becomes 65535. Reading
      // stops at the first other character, so a value without leading digits gives 0.
      unsigned long level = 0;
      for (const char c : value) {
        if (c < '0' || c > '9') break;
        level = std::min(level * 10 + static_cast<unsigned long>(c - '0'), 65535ul);
      }
      classes.back().level = static_cast<std::uint16_t>(level);
    } else if (in_class && is_word(keyword, "Alias")) {
      classes.back().alias = std::string(value);
    }
    return true;
  });
  // The stable sort keeps classes of equal level in the order of the text.
  std::stable_sort(classes.begin(), classes.end(),
                   [](const AccessClass& a, const AccessClass& b) { return a.level < b.level; });
  return classes;
}

}  // namespace tolvane::maximus
