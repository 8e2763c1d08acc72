#include "adopt/unwritten_lines.h"

#include <algorithm>
#include <cstring>

#include "maximus/ctl_syntax.h"

namespace tolvane::adopt {
namespace {

// Whether the line at start stands inside an area: the nearest line before
// it that opens or ends one is a MsgArea line.
bool inside_area(std::string_view text, std::size_t start) {
  while (start > 0) {
    const std::size_t begin = start == 1 ? 0 : text.rfind('\n', start - 2) + 1;  // npos + 1: 0
    const std::string_view line = text.substr(begin, start - 1 - begin);
    // An End as the compiler reads it inside an area ("End;x" too), the
    // others as outside areas.
    if (maximus::ends_area(maximus::area_line_keyword(line))) return false;
    std::string_view keyword, rest;
    maximus::split_first_word(maximus::trim_left(line), keyword, rest);
    switch (maximus::outer_keyword(keyword)) {
      case maximus::OuterKeyword::kArea: return true;
      case maximus::OuterKeyword::kDivisionBegin:
      case maximus::OuterKeyword::kDivisionEnd: return false;
      default: break;
    }
    start = begin;
  }
  return false;
}

// How many bytes a and b begin with alike: compared a block at a time,
// as the files are mostly alike and tens of MB long.
std::size_t common_length(std::string_view a, std::string_view b) {
  constexpr std::size_t kBlock = 4096;
  const std::size_t both = std::min(a.size(), b.size());
  std::size_t at = 0;
  while (at + kBlock <= both && std::memcmp(a.data() + at, b.data() + at, kBlock) == 0) {
    at += kBlock;
  }
  while (at < both && a[at] == b[at]) ++at;
  return at;
}

}  // namespace

bool differ_in_unwritten_lines_alone(std::string_view old, std::string_view now) {
  std::size_t o = 0, n = 0;
  for (;;) {
    const std::size_t same = common_length(old.substr(o), now.substr(n));
    o += same;
    n += same;
    if (o == old.size()) return n == now.size();  // else the new file has more
    // Back to the line's start, which both files share up to here.
    const std::size_t start = o == 0 ? 0 : old.rfind('\n', o - 1) + 1;  // npos + 1: 0
    n -= o - start;
    const std::size_t end = old.find('\n', start);
    const std::string_view line =
        old.substr(start, end == std::string_view::npos ? old.size() - start : end + 1 - start);
    if (!maximus::outer_line_is_passed_over(line) || inside_area(old, start)) return false;
    o = start + line.size();
  }
}

}  // namespace tolvane::adopt
