/*
 * Turns dotted division names into integer keys, walking part by part, each looked up behind the
 * key of the one before; key_within adds missing parts, find_within gives up at the first.
 */
#include "maximus/division_names.h"

#include "maximus/ctl_syntax.h"

namespace tolvane::maximus {

std::size_t DivisionNames::PartHash::operator()(const Part& part) const {
  return static_cast<std::size_t>(case_blind_hash(part.upper, part.before * 1099511628211ull));
}

std::size_t DivisionNames::key_of_part(std::size_t before, std::string_view part) {
  // A known part keeps its key; a new one gets the count plus one, never kRoot: in an empty table
  // "A.b" makes A 1, then B behind 1 is 2.
  const auto made = parts_.emplace(Part{before, upper_case(part)}, parts_.size() + 1);
  return made.first->second;
}

std::size_t DivisionNames::key_within(std::size_t outer, std::string_view name) {
  std::size_t key = outer;
  for (std::size_t start = 0;; ) {
    const std::size_t dot = name.find('.', start);
    // With no dot left the length runs past the end, and substr stops at the last character.
    key = key_of_part(key, name.substr(start, dot - start));
    if (dot == std::string_view::npos) return key;
    start = dot + 1;
  }
}

std::size_t DivisionNames::find_within(std::size_t outer, std::string_view name) const {
  std::size_t key = outer;
  for (std::size_t start = 0; key != kNone;) {
    const std::size_t dot = name.find('.', start);
    const auto found = parts_.find(Part{key, upper_case(name.substr(start, dot - start))});
    if (found == parts_.end()) return kNone;
    key = found->second;
    if (dot == std::string_view::npos) return key;
    start = dot + 1;
  }
  // Reached only where outer is kNone.
  return kNone;
}

}  // namespace tolvane::maximus
