#pragma once

#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"
#include "platform/text_sink.h"
#include "writer/area_entry.h"

namespace tolvane::writer {

// How a division's line begins as tolvane writes it: its name, one blank,
// its access rule, and " . " before its description follow.
inline constexpr char kDivisionBegin[] = "MsgDivisionBegin ";

// Writes the message division of one group definition with an entry for
// every area of its group, and the matching lines of the progress trace;
// recorder, when given, is told of every entry. With "division no" the
// entries stand alone, outside any division.
void write_division(const config::GroupSettings& group,
                    const config::GlobalSettings& globals,
                    const fastecho::FastEchoImage& image,
                    platform::TextSink& file, platform::TextSink& trace,
                    EntryRecorder* recorder = nullptr);

}  // namespace tolvane::writer
