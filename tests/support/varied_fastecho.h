#pragma once

#include <cstddef>
#include <cstdint>

#include "fastecho_fixture.h"

namespace tolvane::testing {

// A small random generator of the tests' own: std::mt19937 is portable,
// its distributions are not.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
  std::uint32_t below(std::uint32_t n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return n == 0 ? 0 : state_ % n;
  }
  bool chance(std::uint32_t one_in) { return below(one_in) == 0; }
  template <typename T, std::size_t N>
  const T& one_of(const T (&items)[N]) { return items[below(N)]; }

 private:
  std::uint32_t state_;
};

// A fastecho.cfg of the forms sysops' files hold and tolvane must carry
// through whole: tags with '%', ';', '#' and blanks, two areas of one tag,
// drive, UNC and UNIX paths of either letter case, paths holding '%' and
// blanks, areas in every group (26 to 31 too), every base and kind, and
// descriptions with comment characters or a blank at the end. The same
// seed gives the same file on every host.
FastEchoFixture varied_fastecho(std::uint32_t seed, int areas = 40);

}  // namespace tolvane::testing
