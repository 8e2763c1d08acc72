#include "maximus/compiled_area.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tolvane::maximus {
namespace {

using K = StatementKind;

const StatementName kAreaStatements[] = {
    {"Tag", {}, K::kText, Slot::kTag},
    {"Path", {}, K::kPath, Slot::kPath},
    {"ACS", {}, K::kText, Slot::kAcs},
    {"Desc", "Description", K::kText, Slot::kDesc},
    {"Origin", {}, K::kOrigin, Slot::kOrigin},
    {"Owner", {}, K::kText, Slot::kOwner},
    {"MenuName", {}, K::kWords, Slot::kMenuName},
    {"Barricade", {}, K::kWords, Slot::kBarricade},
    {"AttachPath", {}, K::kText, Slot::kAttachPath},
    {"Style", {}, K::kStyle, Slot::kStyle},
    {"Renum", {}, K::kRenum, Slot::kRenumMax},
    {"Override", {}, K::kList, Slot::kCount},
    {"App", "Application", K::kNothing, Slot::kCount},
};

// The flags a Style word sets; bases apart.
struct StyleWord {
  std::string_view name;
  std::string_view other;
};
const StyleWord kStyleFlags[] = {
    {"Pvt", "Private"},  {"Pub", "Public"},     {"ReadOnly", {}},
    {"HiBit", "HighBit"}, {"Net", "Matrix"},    {"Echo", "EchoMail"},
    {"Conf", "Conference"}, {"Anon", "Anonymous"}, {"NoNameKludge", {}},
    {"RealName", {}}, {"Alias", {}}, {"Audit", {}},  {"Hidden", {}},
    {"Attach", {}}, {"NoMailCheck", {}}};
constexpr std::size_t kFlagCount = sizeof kStyleFlags / sizeof kStyleFlags[0];
const StyleWord kStyleOthers[] = {{"Squish", {}}, {"*.MSG", "SDM"}, {"Local", "Loc"}};

bool names(const StyleWord& entry, std::string_view word) {
  return is_word(word, entry.name) || (!entry.other.empty() && is_word(word, entry.other));
}

int flag_index(std::string_view name) {
  for (std::size_t i = 0; i < kFlagCount; ++i) {
    if (kStyleFlags[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The base and flags that Style lines add up to.
class StyleSet {
 public:
  void add(std::string_view words) {
    std::size_t read = 0;
    std::string_view rest = trim_left(words), word;
    while (!rest.empty() && read < kStyleWordsRead) {
      split_first_word(rest, word, rest);
      ++read;
      add_word(word);
    }
  }

  std::string value() const {
    const std::uint32_t flags = stored_flags();
    std::string text = dot_msg_ ? "*.MSG |" : "Squish |";
    for (std::size_t i = 0; i < kFlagCount; ++i) {
      if ((flags & (1u << i)) != 0) text += " " + std::string(kStyleFlags[i].name);
    }
    return text;
  }

  // How many flags, and the base, the two store otherwise.
  std::size_t apart_from(const StyleSet& other) const {
    std::uint32_t differ = stored_flags() ^ other.stored_flags();
    std::size_t count = dot_msg_ != other.dot_msg_ ? 1 : 0;
    for (; differ != 0; differ &= differ - 1) ++count;
    return count;
  }

 private:
  std::uint32_t stored_flags() const {
    std::uint32_t flags = flags_;
    // Without Pub or Pvt an area is public; Attach and Audit are errors on
    // a *.MSG base, which stores neither.
    if ((flags & (bit("Pub") | bit("Pvt"))) == 0) flags |= bit("Pub");
    if (dot_msg_) flags &= ~(bit("Attach") | bit("Audit"));
    return flags;
  }

  static std::uint32_t bit(std::string_view name) {
    return 1u << static_cast<unsigned>(flag_index(name));
  }

  void add_word(std::string_view word) {
    for (std::size_t i = 0; i < kFlagCount; ++i) {
      if (names(kStyleFlags[i], word)) {
        flags_ |= 1u << i;
        return;
      }
    }
    if (names(kStyleOthers[0], word)) dot_msg_ = false;  // the later base counts
    if (names(kStyleOthers[1], word)) dot_msg_ = true;
    // Loc is the want of other kinds, and an unknown word is reported.
  }

  std::uint32_t flags_ = 0;
  bool dot_msg_ = false;
};

// A number as the compiler reads one: its leading digits, none being 0.
std::string number_value(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  std::string_view number = text.substr(0, digits);
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  return number.empty() ? "0" : std::string(number);
}

std::string joined_words(std::string_view text) {
  std::string joined;
  std::string_view rest = trim_left(text), word;
  while (!rest.empty()) {
    split_first_word(rest, word, rest);
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

// zone:net/node.point as numbers; a text of another form stands as it is.
std::string address_value(std::string_view address) {
  address = address.substr(0, address.find('@'));
  const std::size_t colon = address.find(':');
  const std::size_t slash = address.find('/');
  if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon) {
    return std::string(address);
  }
  const std::size_t dot = address.find('.', slash);
  const std::string_view node = address.substr(slash + 1, dot == std::string_view::npos
                                                              ? std::string_view::npos
                                                              : dot - slash - 1);
  const std::string_view point =
      dot == std::string_view::npos ? std::string_view("0") : address.substr(dot + 1);
  for (std::string_view part : {address.substr(0, colon), address.substr(colon + 1, slash - colon - 1),
                                node, point}) {
    if (!is_digits(part)) return std::string(address);
  }
  return number_value(address.substr(0, colon)) + ":" +
         number_value(address.substr(colon + 1)) + "/" + number_value(node) + "." +
         number_value(point);
}

class Compiler {
 public:
  explicit Compiler(Host host) : host_(host) {}

  CompiledArea run(const std::vector<CtlStatement>& statements) {
    for (std::size_t s = 0; s < statements.size(); ++s) {
      take(statements[s], static_cast<int>(s));
    }
    StoredValue& style = area_.slots[static_cast<std::size_t>(Slot::kStyle)];
    style.value = style_.value();
    return std::move(area_);
  }

 private:
  void take(const CtlStatement& statement, int index) {
    const StatementName* known = area_statement(statement.keyword());
    if (known == nullptr || known->kind == K::kNothing) return;
    const std::string_view value = statement.value();
    switch (known->kind) {
      case K::kText:
        set(known->slot, statement, index, std::string(value), value);
        break;
      case K::kWords:
        set(known->slot, statement, index, joined_words(value), trim_blanks(value));
        break;
      case K::kPath:
        set(known->slot, statement, index, stored_path(value, host_), value);
        break;
      case K::kOrigin:
        set(known->slot, statement, index, origin_value(value), value);
        break;
      case K::kStyle:
        take_style(statement, index);
        break;
      case K::kRenum:
        take_renum(statement, index);
        break;
      case K::kList:
        area_.overrides.push_back(stored(statement, index, joined_words(value),
                                         trim_blanks(value)));
        break;
      case K::kNothing:
        break;
    }
  }

  static StoredValue stored(const CtlStatement& statement, int index, std::string value,
                            std::string_view shown) {
    return StoredValue{true,           std::move(value), statement.keyword(), std::string(shown),
                       statement.line, index,            statement.start};
  }

  // The later statement counts.
  void set(Slot slot, const CtlStatement& statement, int index, std::string value,
           std::string_view shown) {
    area_.slots[static_cast<std::size_t>(slot)] = stored(statement, index, std::move(value), shown);
  }

  void take_renum(const CtlStatement& statement, int index) {
    std::string_view which, rest;
    split_first_word(trim_left(statement.value()), which, rest);
    std::string_view number, behind;
    split_first_word(rest, number, behind);
    const bool max = is_word(which, "Max");
    if (!max && !is_word(which, "Days")) return;  // reported, not stored
    set(max ? Slot::kRenumMax : Slot::kRenumDays, statement, index, number_value(number),
        trim_blanks(statement.value()));
  }

  void take_style(const CtlStatement& statement, int index) {
    StoredValue& style = area_.slots[static_cast<std::size_t>(Slot::kStyle)];
    if (!style.given) style = stored(statement, index, "", "");
    const std::string_view words = trim_blanks(statement.value());
    if (!words.empty()) style.shown += (style.shown.empty() ? "" : " ") + std::string(words);
    style_.add(statement.value());
  }

  Host host_;
  CompiledArea area_;
  StyleSet style_;
};

}  // namespace

std::string origin_value(std::string_view value) {
  std::string_view first, second, text;
  split_first_word(trim_left(value), first, text);
  split_first_word(text, second, text);
  return address_value(first) + " " + address_value(second) + "\n" + std::string(text);
}

const StatementName* area_statement(std::string_view keyword) {
  for (const StatementName& entry : kAreaStatements) {
    if (is_word(keyword, entry.name) || (!entry.other.empty() && is_word(keyword, entry.other))) {
      return &entry;
    }
  }
  return nullptr;
}

const char* area_statement_name(std::string_view keyword) {
  const StatementName* known = area_statement(keyword);
  return known == nullptr ? nullptr : known->name.data();  // a literal: it ends in NUL
}

const char* style_word_name(std::string_view word) {
  for (const StyleWord& entry : kStyleFlags) {
    if (names(entry, word)) return entry.name.data();
  }
  for (const StyleWord& entry : kStyleOthers) {
    if (names(entry, word)) return entry.name.data();
  }
  return nullptr;
}

CompiledArea compile_area(const CtlArea& area, Host host) {
  if (area.statements_read) return Compiler(host).run(area.statements);
  return Compiler(host).run(read_statements(area));
}

const std::string& default_value(Slot slot) {
  static const std::string kEmpty, kZero = "0", kStyle = StyleSet().value();
  switch (slot) {
    case Slot::kStyle:
      return kStyle;
    case Slot::kRenumMax:
    case Slot::kRenumDays:
      return kZero;
    default:
      return kEmpty;
  }
}

std::string stored_path(std::string_view path, Host host) {
  while (!path.empty() && path.back() == ' ') path.remove_suffix(1);
  std::string stored(path);
  if (stored.empty()) return stored;
  const char separator = host == Host::kUnix ? '/' : '\\';
  if (stored.back() != separator) stored += separator;
  return stored;
}

namespace {

bool is_dot_msg(const CompiledArea& area) {
  return area[Slot::kStyle].given ? area[Slot::kStyle].value.rfind("*.MSG", 0) == 0
                                  : default_value(Slot::kStyle).rfind("*.MSG", 0) == 0;
}

const std::string& style_of(const CompiledArea& area) {
  return area[Slot::kStyle].given ? area[Slot::kStyle].value : default_value(Slot::kStyle);
}

}  // namespace

std::string opened_path(std::string_view path, Host host) {
  const bool unix = host == Host::kUnix;
  std::string opened = unix ? unix_path_of(path) : std::string(path);
  const char separator = unix ? '/' : '\\';
  if (!unix) std::replace(opened.begin(), opened.end(), '/', '\\');
  // A CR a UNIX build kept from a CR LF line end is no part of the name meant.
  while (!opened.empty() && (opened.back() == '\r' || opened.back() == separator)) {
    if (opened.size() == 1 && opened[0] == separator) break;
    opened.pop_back();
  }
  // What stands in front of the first part: the root, a network name's two
  // separators, a drive letter.
  std::size_t start = 0;
  if (!unix && opened.size() >= 2 && opened[1] == ':') start = 2;
  std::string normal = opened.substr(0, start);
  if (!unix && opened.compare(start, 2, "\\\\") == 0) {
    normal += "\\\\";
    start += 2;
  } else if (start < opened.size() && opened[start] == separator) {
    normal += separator;
    ++start;
  }
  const std::size_t root = normal.size();
  for (std::size_t at = start; at <= opened.size();) {
    std::size_t end = opened.find(separator, at);
    if (end == std::string::npos) end = opened.size();
    const std::string_view part(opened.data() + at, end - at);
    if (!part.empty() && part != ".") {
      if (normal.size() > root) normal += separator;
      normal += part;
    }
    at = end + 1;
  }
  return unix ? normal : upper_case(normal);
}

std::string base_key(const CompiledArea& area, Host host) {
  return (is_dot_msg(area) ? "*.MSG " : "Squish ") + opened_path(area[Slot::kPath].value, host);
}

std::string base_shown(const CompiledArea& area) {
  return "'" + area[Slot::kPath].value + "' (" + (is_dot_msg(area) ? "*.MSG" : "Squish") + ")";
}

std::string_view override_rule(std::string_view value) {
  std::string_view word, rest = value;
  for (int i = 0; i < 3; ++i) split_first_word(trim_left(rest), word, rest);
  return word;
}

bool style_holds(const CompiledArea& area, std::string_view flag) {
  const std::string& style = style_of(area);
  const std::size_t bar = style.find('|');
  std::string_view rest = std::string_view(style).substr(bar == std::string::npos ? 0 : bar + 1);
  for (std::string_view word; !rest.empty();) {
    split_first_word(trim_left(rest), word, rest);
    if (is_word(word, flag)) return true;
  }
  return false;
}

std::string style_value(std::string_view words) {
  StyleSet style;
  style.add(words);
  return style.value();
}

std::string style_value(const std::vector<std::string_view>& lines) {
  StyleSet style;
  for (const std::string_view words : lines) style.add(words);
  return style.value();
}

std::size_t style_lines_apart(const std::vector<std::string_view>& a,
                              const std::vector<std::string_view>& b) {
  StyleSet first, second;
  for (const std::string_view words : a) first.add(words);
  for (const std::string_view words : b) second.add(words);
  return first.apart_from(second);
}

const char* broken_statement_form(std::string_view keyword, std::string_view value) {
  const std::vector<std::string> words = split_blanks(value);
  if (is_word(keyword, "Owner") && trim_blanks(value).size() > 4) {
    return "(Owner takes at most 4 characters)";
  }
  if (is_word(keyword, "Barricade") && words.size() != 2) return "(Barricade takes two words)";
  if (is_word(keyword, "MenuName") && words.size() != 2) return "(MenuName takes two words)";
  if (is_word(keyword, "Override")) {
    const bool letter_ok = words.size() == 3 || (words.size() == 4 && words[3].size() == 1);
    if (!letter_ok) return "(Override takes three words and an optional letter)";
  }
  return nullptr;
}

bool renum_form_kept(std::string_view value) {
  // The compiler takes the number and reads no further.
  const std::vector<std::string> words = split_blanks(value);
  return words.size() >= 2 && is_digits(words[1]) &&
         (is_word(words[0], "Max") || is_word(words[0], "Days"));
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

}  // namespace tolvane::maximus
