/*
 * Reduces an area's statements to the values stored for them, in a form where differences of
 * spelling that do not matter are gone and plain text can be compared. Compiler takes the
 * statements in file order and lets the kind in the statement table choose the treatment: single
 * values replace what their slot held, Overrides pile up in a list, and Style lines add up until
 * run turns them into text. A path has two forms: stored_path gives the one kept in the slot, and
 * opened_path evens that out further for base_key, which tells message bases apart.
 */
#include "maximus/compiled_area.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tolvane::maximus {
namespace {

using K = StatementKind;

// A number as the compiler reads one: its leading digits, none being 0.
std::string number_value(std::string_view text) {
  // Stays text throughout, so a long number cannot overflow. "007x" gives "7", "000" keeps its
  // last digit and gives "0", and "x" gives "0".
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
  // The part from '@' on is dropped before anything else, so it is missing even from an address
  // returned as it stands.
  address = address.substr(0, address.find('@'));
  const std::size_t colon = address.find(':');
  const std::size_t slash = address.find('/');
  if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon) {
    return std::string(address);
  }
  // Searched from the slash on, so that a dot further in front is not taken for the point's.
  const std::size_t dot = address.find('.', slash);
  const std::string_view node = address.substr(slash + 1, dot == std::string_view::npos
                                                              ? std::string_view::npos
                                                              : dot - slash - 1);
  // A missing point counts as 0: "1:2/3" and "1:2/3.0" both give "1:2/3.0".
  const std::string_view point =
      dot == std::string_view::npos ? std::string_view("0") : address.substr(dot + 1);
  for (std::string_view part : {address.substr(0, colon), address.substr(colon + 1, slash - colon - 1),
                                node, point}) {
    if (!is_digits(part)) return std::string(address);
  }
  // The middle number needs no end given, since number_value stops at the slash.
  return number_value(address.substr(0, colon)) + ":" +
         number_value(address.substr(colon + 1)) + "/" + number_value(node) + "." +
         number_value(point);
}

// Serves one area: run moves area_ out, so a second run on the same object would not start from a
// fresh one.
class Compiler {
 public:
  explicit Compiler(Host host) : host_(host) {}

  CompiledArea run(const std::vector<CtlStatement>& statements) {
    for (std::size_t s = 0; s < statements.size(); ++s) {
      take(statements[s], static_cast<int>(s));
    }
    // Filled in even where no Style line stood, which gives "Squish | Pub". It has to wait for the
    // last statement, as a later line may change the base and with it the flags stored.
    StoredValue& style = area_.slots[static_cast<std::size_t>(Slot::kStyle)];
    style.value = area_.style.value();
    return std::move(area_);
  }

 private:
  void take(const CtlStatement& statement, int index) {
    const StatementName* known = statement_name(statement.statement);
    if (known == nullptr || known->kind == K::kNothing) return;
    const std::string_view value = statement.value();
    // Where a case passes two texts, the first is the value to compare and the second the wording
    // to show, which keeps the sysop's own spacing between words.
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
    return StoredValue{true,           std::move(value), statement.statement, statement.keyword(),
                       std::string(shown), statement.line, index, statement.start};
  }

  // The later statement counts.
  void set(Slot slot, const CtlStatement& statement, int index, std::string value,
           std::string_view shown) {
    // The whole entry is replaced, line and index included, so the position kept is that of the
    // statement that counts.
    area_.slots[static_cast<std::size_t>(slot)] = stored(statement, index, std::move(value), shown);
  }

  void take_renum(const CtlStatement& statement, int index) {
    // The slot comes from the value, not from the table, so a Max and a Days line do not overwrite
    // each other. "Max 050 x" stores "50" under kRenumMax.
    const Slot slot = renum_slot(statement.value());
    if (slot == Slot::kCount) return;  // reported, not stored
    std::string_view which, rest, number, behind;
    split_first_word(trim_left(statement.value()), which, rest);
    split_first_word(rest, number, behind);
    set(slot, statement, index, number_value(number), trim_blanks(statement.value()));
  }

  void take_style(const CtlStatement& statement, int index) {
    StoredValue& style = area_.slots[static_cast<std::size_t>(Slot::kStyle)];
    // Only the first Style line sets the entry's line and index; later ones add to the text shown.
    // A Style line without words still marks the slot as given.
    if (!style.given) style = stored(statement, index, "", "");
    const std::string_view words = trim_blanks(statement.value());
    if (!words.empty()) style.shown += (style.shown.empty() ? "" : " ") + std::string(words);
    area_.style.add(statement.value());
  }

  Host host_;
  CompiledArea area_;
};

}  // namespace

// The addresses are evened out, the text behind them is not. The line break marks where the second
// address ends and the text begins.
std::string origin_value(std::string_view value) {
  std::string_view first, second, text;
  split_first_word(trim_left(value), first, text);
  split_first_word(text, second, text);
  return address_value(first) + " " + address_value(second) + "\n" + std::string(text);
}

CompiledArea compile_area(const CtlArea& area, Host host) {
  return Compiler(host).run(AreaStatements(area).all());
}

// The same forms a compiled slot holds, so a value left out compares equal to its default written
// out. The strings are static, so the reference stays good after the call.
const std::string& default_value(Slot slot) {
  static const std::string kEmpty, kZero = "0", kStyle = Style().value();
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
  // An empty path stays empty; with a separator added it would name the root.
  if (stored.empty()) return stored;
  const char separator = host == Host::kUnix ? '/' : '\\';
  if (stored.back() != separator) stored += separator;
  return stored;
}

namespace {

bool is_dot_msg(const CompiledArea& area) { return area.style.base() == StyleBase::kDotMsg; }

}  // namespace

// Makes one spelling of a path for comparing. Off UNIX, "c:/msg/./area/" gives "C:\MSG\AREA"; on
// UNIX the letter case stays. A ".." is kept like any other name.
std::string opened_path(std::string_view path, Host host) {
  const bool unix = host == Host::kUnix;
  std::string opened = unix ? unix_path_of(path) : std::string(path);
  const char separator = unix ? '/' : '\\';
  if (!unix) std::replace(opened.begin(), opened.end(), '/', '\\');
  // A CR a UNIX build kept from a CR LF line end is no part of the name meant.
  while (!opened.empty() && (opened.back() == '\r' || opened.back() == separator)) {
    // A lone separator is the root and must stay.
    if (opened.size() == 1 && opened[0] == separator) break;
    opened.pop_back();
  }
  // What stands in front of the first part: the root, a network name's two
  // separators, a drive letter.
  std::size_t start = 0;
  if (!unix && opened.size() >= 2 && opened[1] == ':') start = 2;
  std::string normal = opened.substr(0, start);
  // Tested before the single separator, which would match as well and leave a network name with
  // one of its two.
  if (!unix && opened.compare(start, 2, "\\\\") == 0) {
    normal += "\\\\";
    start += 2;
  } else if (start < opened.size() && opened[start] == separator) {
    normal += separator;
    ++start;
  }
  // Up to here no separator is put in front of a part, so "C:msg" stays apart from "C:\msg".
  const std::size_t root = normal.size();
  // An empty part, from doubled separators or at the very end, is passed over. The last step sets
  // at one past the size, which ends the loop.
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

// The base type is part of the key, so a Squish and a *.MSG base on one path count as two.
std::string base_key(const CompiledArea& area, Host host) {
  return (is_dot_msg(area) ? "*.MSG " : "Squish ") + opened_path(area[Slot::kPath].value, host);
}

std::string base_shown(const CompiledArea& area) {
  return "'" + area[Slot::kPath].value + "' (" + (is_dot_msg(area) ? "*.MSG" : "Squish") + ")";
}

// Gives the third word as a view into value, whose text must outlive it; an optional fourth word
// is not read.
std::string_view override_rule(std::string_view value) {
  std::string_view word, rest = value;
  for (int i = 0; i < 3; ++i) split_first_word(trim_left(rest), word, rest);
  return word;
}

}  // namespace tolvane::maximus
