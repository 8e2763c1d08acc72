#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fastecho/fastecho_records.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace tolvane::listing {

// FastEcho's tables, or nullptr after the converter's own message.
std::unique_ptr<fastecho::FastEchoImage> load_image(platform::FileSystem& files,
                                                    const std::string& fastecho_path,
                                                    platform::Console& console);

// Where --areas, --starter and --adopt look without a file: the FEPATH of
// the tolvane.cfg here, when it names one, else fastecho.cfg here. The
// configuration is read quietly: its faults are for the other modes, but
// for a read that fails (nothing then, after the message).
std::optional<std::string> default_fastecho_path(platform::FileSystem& files,
                                                 platform::Console& console);

// FastEcho's areas as a table, or as a starting tolvane.cfg.
int show_areas(platform::FileSystem& files, const std::string& fastecho_path, bool as_starter,
               platform::Console& console);

}  // namespace tolvane::listing
