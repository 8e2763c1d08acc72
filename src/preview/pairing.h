#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "maximus/compiled_area.h"
#include "maximus/ctl_syntax.h"

// How the things of two files pair: by name, in order, as lists.
namespace tolvane::preview {

// A name Maximus knows, letter case ignored: a division's full name, by
// its key among the old file's, or an area's: its division's and its own.
// The views look into the files compared.
struct NameKey {
  std::size_t division;
  std::string_view name;
};

struct NameKeyHash {
  std::size_t operator()(const NameKey& key) const {
    return static_cast<std::size_t>(
        (maximus::case_blind_hash(key.name, key.division * 1099511628211ull) ^ 0x0a) *
        1099511628211ull);
  }
};

struct NameKeyEqual {
  bool operator()(const NameKey& a, const NameKey& b) const {
    return a.division == b.division && maximus::is_word(a.name, b.name);
  }
};

// Keys that repeat (two divisions of one name) pair in the order they
// stand: the n-th old one with the n-th new one.
template <typename Value>
class OccurrenceIndex {
 public:
  void add(const NameKey& key, Value value) { index_[key].values.push_back(value); }

  // The next unpaired value of key, taken out; false when none is left.
  bool take(const NameKey& key, Value& value) {
    const auto found = index_.find(key);
    if (found == index_.end() || found->second.next == found->second.values.size()) {
      return false;
    }
    value = found->second.values[found->second.next++];
    return true;
  }

  template <typename Visit>
  void for_each_left(Visit visit) const {
    for (const auto& entry : index_) {
      const Occurrences& left = entry.second;
      for (std::size_t i = left.next; i < left.values.size(); ++i) visit(left.values[i]);
    }
  }

 private:
  struct Occurrences {
    std::vector<Value> values;
    std::size_t next = 0;
  };
  std::unordered_map<NameKey, Occurrences, NameKeyHash, NameKeyEqual> index_;
};

// The positions, among values in the order they now stand, that keep
// their old order: the longest rising run. What is not in it moved.
std::vector<bool> kept_in_order(const std::vector<std::size_t>& old_positions);

// How two lists (an area's Override lines) pair: what stands alike at either
// end is kept, and of the rest as many pair as both have, in order; what is
// left of either is removed or added.
struct ListPairing {
  std::vector<std::pair<std::size_t, std::size_t>> becomes;  // old index, new index
  std::vector<std::size_t> removed;                          // old indexes
  std::vector<std::size_t> added;                            // new indexes
};
ListPairing pair_lists(const std::vector<maximus::StoredValue>& old_list,
                       const std::vector<maximus::StoredValue>& new_list);

}  // namespace tolvane::preview
