#include "platform/console.h"

namespace tolvane::platform {

void buffer_standard_output() {
  std::setvbuf(stdout, nullptr, _IOFBF, 64 * 1024);
}

void ConsoleStream::write(std::string_view text) {
  if (flush_first_ != nullptr) std::fflush(flush_first_);
  std::fwrite(text.data(), 1, text.size(), stream_);
}

}  // namespace tolvane::platform
