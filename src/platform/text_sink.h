#pragma once

#include <string_view>

namespace tolvane::platform {

// Where text goes: the console streams, the new area control file, or a
// string in tests. Every "\n" is one line end in the host's text mode.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view text) = 0;
};

}  // namespace tolvane::platform
