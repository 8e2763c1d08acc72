#pragma once

#include <string>
#include <vector>

#include "adopt/adopt_settings.h"
#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"

namespace tolvane::adopt {

// The global settings the adopted divisions share: ORIGIN, the text most of
// their areas show; FEORIGIN where every area with a FastEcho origin line
// shows it; PATHMAP lines, at most 16, that turn FastEcho's paths into the
// existing ones.
config::GlobalSettings propose_globals(const std::vector<DivisionFacts*>& divisions,
                                       const fastecho::FastEchoImage& image,
                                       std::vector<Note>& notes);

// The other origin texts the divisions' areas show that ORIGIN can hold,
// the most shown first, at most three: ORIGIN tried otherwise.
std::vector<std::string> other_origins(const std::vector<DivisionFacts*>& divisions,
                                       const config::GlobalSettings& globals);

// The ORIGIN, FEORIGIN and PATHMAP lines of globals, each with a comment;
// without an origin text, where the proposal writes Origin lines, an
// ORIGIN line for the sysop to fill in.
std::string global_lines(const config::GlobalSettings& globals, bool writes_origin_lines);

}  // namespace tolvane::adopt
