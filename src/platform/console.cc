#include "platform/console.h"

namespace tolvane::platform {

void buffer_standard_output() {
  // A buffer of our own: with none given, glibc keeps its own size.
  static char buffer[64 * 1024];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

void ConsoleStream::write(std::string_view text) {
  if (flush_first_ != nullptr) std::fflush(flush_first_);
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) failed_ = true;
}

bool ConsoleStream::flush_and_check() {
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) failed_ = true;
  return !failed_;
}

}  // namespace tolvane::platform
