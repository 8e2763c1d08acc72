#pragma once

#include <vector>

#include "adopt/adopt_settings.h"
#include "config/area_block.h"
#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"

namespace tolvane::adopt {

// The area blocks that write each area of a division as the division holds
// it where its definition (settings) alone writes it otherwise: the area's
// name, ACS, Desc, origin text, flag words, highbit and readonly, and the
// lines behind the definition's take lines as take lines of its own. Each
// setting is kept only where tolvane reads it back whole and it gives the
// area's line; an area that no setting brings closer gets none.
std::vector<config::AreaSettings> propose_area_blocks(const DivisionFacts& facts,
                                                      const config::GroupSettings& settings,
                                                      const config::GlobalSettings& globals,
                                                      const fastecho::FastEchoImage& image);

}  // namespace tolvane::adopt
