#pragma once

#include <string_view>

#include "platform/text_sink.h"

namespace tolvane::writer {

// The three comment lines at the head of msgarea.ctl.
void write_banner(platform::TextSink& file);

// Whether a file's text begins as tolvane (any version) begins msgarea.ctl.
bool begins_with_banner(std::string_view text);

}  // namespace tolvane::writer
