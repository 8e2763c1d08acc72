#include "preview/pairing.h"

#include <algorithm>
#include <cstdint>

namespace tolvane::preview {

// The positions, among values in the order they now stand, that keep
// their old order: the longest rising run. What is not in it moved. It is
// sought from the end, so that of runs of one length the one that keeps
// the values standing first is kept: a block put at the end has moved, not
// the ones it went past.
std::vector<bool> kept_in_order(const std::vector<std::size_t>& old_positions) {
  const std::size_t n = old_positions.size();
  const auto value = [&](std::size_t k) { return old_positions[n - 1 - k]; };
  std::vector<std::size_t> tails;  // per length, the falling run's best last step
  std::vector<std::size_t> before(n, SIZE_MAX);
  for (std::size_t k = 0; k < n; ++k) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), value(k),
                                     [&](std::size_t t, std::size_t v) { return value(t) > v; });
    if (at != tails.begin()) before[k] = *(at - 1);
    if (at == tails.end()) {
      tails.push_back(k);
    } else {
      *at = k;
    }
  }
  std::vector<bool> kept(n, false);
  for (std::size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = before[k]) {
    kept[n - 1 - k] = true;
  }
  return kept;
}

ListPairing pair_lists(const std::vector<maximus::StoredValue>& old_list,
                       const std::vector<maximus::StoredValue>& new_list) {
  const auto same = [&](std::size_t o, std::size_t n) {
    return old_list[o].value == new_list[n].value;
  };
  std::size_t front = 0;
  while (front < old_list.size() && front < new_list.size() && same(front, front)) ++front;
  std::size_t back = 0;
  while (back + front < old_list.size() && back + front < new_list.size() &&
         same(old_list.size() - 1 - back, new_list.size() - 1 - back)) {
    ++back;
  }
  ListPairing pairing;
  const std::size_t old_end = old_list.size() - back, new_end = new_list.size() - back;
  std::size_t o = front, n = front;
  for (; o < old_end && n < new_end; ++o, ++n) pairing.becomes.emplace_back(o, n);
  for (; o < old_end; ++o) pairing.removed.push_back(o);
  for (; n < new_end; ++n) pairing.added.push_back(n);
  return pairing;
}

}  // namespace tolvane::preview
