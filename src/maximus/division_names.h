#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tolvane::maximus {

// The full names Maximus knows divisions by ("Outer.Inner"), as keys: two
// divisions have one key exactly where their full names are equal, letter
// case aside. Each part of a name is kept once, behind the key of what
// comes before it, so divisions nested as deep as a file likes take room
// and time in proportion to the file.
class DivisionNames {
 public:
  static constexpr std::size_t kRoot = 0;  // no name: the areas outside divisions
  static constexpr std::size_t kNone = SIZE_MAX;

  // The key of name behind the full name of outer ("<outer>.<name>"; name
  // alone behind kRoot), made where it is new.
  std::size_t key_within(std::size_t outer, std::string_view name);

  // The key of a full name written out; kNone where no division's full
  // name is or begins with it.
  std::size_t find(std::string_view full_name) const { return find_within(kRoot, full_name); }

  // The same for name behind the full name of outer, as key_within would
  // give it, without making one; kNone where outer is kNone.
  std::size_t find_within(std::size_t outer, std::string_view name) const;

 private:
  // One part between dots: a name with a dot and divisions nested are
  // one full name to Maximus.
  struct Part {
    std::size_t before;
    std::string upper;
    bool operator==(const Part& other) const {
      return before == other.before && upper == other.upper;
    }
  };
  struct PartHash {
    std::size_t operator()(const Part& part) const;
  };

  std::size_t key_of_part(std::size_t before, std::string_view part);

  std::unordered_map<Part, std::size_t, PartHash> parts_;
};

}  // namespace tolvane::maximus
