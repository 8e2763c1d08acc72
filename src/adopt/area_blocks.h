#pragma once

#include <string_view>
#include <functional>
#include <vector>

#include "adopt/adopt_settings.h"
#include "config/area_block.h"
#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"

namespace tolvane::adopt {

// A FastEcho tag as a block's line can name it (blanks at its ends, which
// a block's line loses, cut); empty where none can.
std::string_view nameable_tag(const char* tag);

// Whether a block gives Maximus anything to store: comment lines alone,
// which bring a file's bytes back, do not.
bool stores_something(const config::AreaSettings& block);

// The area blocks that write each area of a division as the division holds
// it where its definition (settings) alone writes it otherwise: the area's
// name, ACS, Desc, origin text, flag words, highbit and readonly, and the
// lines behind the definition's take lines as take lines of its own. Each
// setting is kept only where tolvane reads it back whole and it gives the
// area's line; an area that no setting brings closer gets none.
// Each block goes to take, which keeps it or not: a file of hundreds of
// thousands of entries keeps no block it will not use.
void propose_area_blocks(const DivisionFacts& facts, const config::GroupSettings& settings,
                         const config::GlobalSettings& globals,
                         const fastecho::FastEchoImage& image,
                         const std::function<void(config::AreaSettings)>& take);

// Takes the settings of other, an area block of the same tag proposed for
// another of its entries, into into; false where the two say otherwise.
bool merge_area_block(config::AreaSettings& into, const config::AreaSettings& other);

// Whether block gives an entry (of its tag) each part as well as the block
// proposed for that entry alone (proposed; nullptr: none) gives it.
bool block_serves(const AdoptedArea& adopted, const DivisionFacts& facts,
                  const config::GroupSettings& settings, const config::GlobalSettings& globals,
                  const fastecho::FastEchoImage& image, const config::AreaSettings* proposed,
                  const config::AreaSettings& block);

}  // namespace tolvane::adopt
