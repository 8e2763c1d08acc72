#pragma once

#include <string>
#include <string_view>

namespace tolvane::platform {

// Where text goes: the console streams, the new area control file, or a
// string. Every "\n" is one line end in the host's text mode.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view text) = 0;
};

// Text kept in memory: a file composed but not written, or a stream in tests.
class StringSink : public TextSink {
 public:
  void write(std::string_view piece) override { text.append(piece); }
  std::string text;
};

// Text nobody is to see.
class NullSink : public TextSink {
 public:
  void write(std::string_view) override {}
};

}  // namespace tolvane::platform
