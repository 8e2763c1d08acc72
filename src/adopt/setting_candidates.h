#pragma once

#include <functional>
#include <vector>

#include "adopt/adopt_settings.h"
#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"

// The settings that may give each part of a division's entries, the
// likeliest first, from what its areas show: propose_definition tries each
// on entries tolvane's writer composes.
namespace tolvane::adopt {

using Candidate = std::function<void(config::GroupSettings&)>;

// Area names: a prefix taken off the tags, none, or numbers.
std::vector<Candidate> name_candidates(const DivisionFacts& facts);
// The Tag line written, or left out where the areas have none.
std::vector<Candidate> tag_candidates(const DivisionFacts& facts);
// The description modes, each with the texts the first areas show.
std::vector<Candidate> description_candidates(const DivisionFacts& facts);
// No areaacs, %r, %w, and the areas' own rules.
std::vector<Candidate> access_candidates(const DivisionFacts& facts);
// The flag words of each kind, highbit and readonly; with every_area, as
// many areas show them too.
std::vector<Candidate> style_candidates(const DivisionFacts& facts, bool every_area);
// The group's own origin text or none, FastEcho's origin lines or not, or
// no Origin line.
std::vector<Candidate> origin_candidates(const DivisionFacts& facts,
                                         const config::GlobalSettings& globals,
                                         const fastecho::FastEchoImage& image);
// The take lines every area has, in each form the file may hold them.
std::vector<Candidate> take_candidates(const DivisionFacts& facts);

}  // namespace tolvane::adopt
