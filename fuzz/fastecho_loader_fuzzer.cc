// The FastEcho loader on arbitrary bytes: it accepts or refuses every file
// without reading outside a buffer, and what it accepts stays in bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fastecho/fastecho_loader.h"
#include "support/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvane;
  testing::MemoryInputFile file(std::string(reinterpret_cast<const char*>(data), size));
  testing::StringSink errors;
  auto image = std::make_unique<fastecho::FastEchoImage>();
  const int result = fastecho::read_fastecho_image(file, *image, errors);
  if (result == fastecho::kImageLoaded) {
    if (image->header.AreaCnt > fastecho::kAreaCapacity || !errors.text.empty()) std::abort();
  } else if (result < fastecho::kReadFailed || result > fastecho::kAreaCountMismatch ||
             errors.text.empty()) {
    std::abort();
  }
  return 0;
}
