#pragma once

#include <cstdio>
#include <string_view>

#include "platform/text_sink.h"

namespace tolvane::platform {

// A console stream in the host's text mode. Failed writes are ignored: a
// closed or broken console never stops a conversion.
class ConsoleStream : public TextSink {
 public:
  // flush_first, when given, is flushed before every write, so that the
  // trace on standard output precedes a message on standard error.
  explicit ConsoleStream(std::FILE* stream, std::FILE* flush_first = nullptr)
      : stream_(stream), flush_first_(flush_first) {}

  void write(std::string_view text) override;
  // Flushes the stream: true when everything written so far reached it.
  bool flush_and_check();

 private:
  std::FILE* stream_;
  std::FILE* flush_first_;
  bool failed_ = false;
};

// Gives standard output a full buffer of its own: a console or NUL device
// is otherwise written unbuffered on some hosts. It is flushed before
// anything goes to standard error, and at exit.
void buffer_standard_output();

// The two streams of a run: progress trace and warnings go to out, the
// message that ends a failed run to err.
struct Console {
  TextSink& out;
  TextSink& err;
};

}  // namespace tolvane::platform
