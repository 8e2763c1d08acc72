#pragma once

#include <string>

#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"
#include "platform/text_sink.h"

namespace tolvane::writer {

// Writes the MsgArea entry of one area of the current group into file, or,
// for a message base Maximus 3 cannot use, a notice that continues the
// area's line of the trace.
void write_area_entry(const fastecho::FeArea& area, const char* area_name,
                      const config::GroupSettings& group,
                      const config::GlobalSettings& globals,
                      const fastecho::FastEchoImage& image,
                      platform::TextSink& file, platform::TextSink& trace);

// What of an entry's Desc line is cut where Maximus stops reading a line;
// empty when it fits.
std::string description_cut_off(const fastecho::FeArea& area,
                                const config::GroupSettings& group);

// The FastEcho origin line an entry's Origin line carries, when its group
// takes them and the area chose one that is there; else nullptr.
const char* fastecho_origin_chosen(const fastecho::FeArea& area,
                                   const config::GroupSettings& group,
                                   const config::GlobalSettings& globals,
                                   const fastecho::FastEchoImage& image);

}  // namespace tolvane::writer
