#include "core/text_file.h"

#include <algorithm>

#include "core/composition.h"
#include "platform/file_system.h"
#include "platform/host_path.h"

namespace tolvane::core {

bool read_text_file(platform::FileSystem& files, const std::string& name,
                   platform::Console& console, std::string& text) {
  const std::string shown = platform::display_path(name);
  const platform::PathKind kind = files.kind_of(name);
  if (kind == platform::PathKind::kDirectory || kind == platform::PathKind::kOther) {
    console.err.write("Error reading " + shown + ": not a regular file\n");
    return false;
  }
  const auto file = kind == platform::PathKind::kFile ? files.open_input(name) : nullptr;
  if (!file) {
    console.err.write(opening_failed(name));
    return false;
  }
  // Read straight into the text, in room of the file's size where known
  // (and a byte more, so that the read that meets the end is short).
  text.resize(std::max<std::size_t>(room_for(files, name) + 1, 65536));
  std::size_t filled = 0;
  for (;;) {
    const std::size_t wanted = text.size() - filled;
    const std::size_t got = file->read(reinterpret_cast<unsigned char*>(&text[filled]), wanted);
    filled += got;
    if (got < wanted) break;
    text.resize(text.size() * 2);
  }
  text.resize(filled);
  // A small file kept (an included one of thousands) keeps no room for more.
  if (text.capacity() > 2 * text.size()) text.shrink_to_fit();
  if (file->failed()) {
    console.err.write(reading_failed(name));
    return false;
  }
  return true;
}

}  // namespace tolvane::core
