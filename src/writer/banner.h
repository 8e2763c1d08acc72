#pragma once

#include "platform/text_sink.h"

namespace tolvane::writer {

// The three comment lines at the head of msgarea.ctl.
void write_banner(platform::TextSink& file);

}  // namespace tolvane::writer
