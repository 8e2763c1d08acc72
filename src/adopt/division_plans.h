#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "adopt/adopt.h"
#include "adopt/adopt_settings.h"
#include "adopt/entry_lines.h"
#include "config/area_block.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"
#include "maximus/ctl_reader.h"

namespace tolvane::adopt {

// What one adoption reads: the file, FastEcho's image, what was asked, and
// how a statement given twice is read.
struct AdoptInputs {
  const maximus::CtlFile& old;
  const fastecho::FastEchoImage& image;
  const AdoptRequest& request;
  Repeats repeats;
};

// One division of the existing file (or a run of its areas outside every
// division) and what becomes of it.
struct DivisionPlan {
  std::size_t division = 0;  // in the old file's divisions
  DivisionFacts facts;
  bool adopted = false;
  std::vector<config::AreaSettings> leaves;  // FastEcho areas the file does not hold
  bool kept = false;        // lines no setting writes, kept as they stand (--keep)
  std::size_t kept_begin = 0, kept_end = 0;  // its lines in the old file
  std::size_t kept_file = 0;
  bool opens_kept_file = false;  // the first of the blocks in that file
  std::vector<Note> notes;  // what planning and the first definition could not say
  std::set<int> unmatched_areas;  // lines of areas FastEcho does not have
  std::vector<int> area_lines;    // of all its areas in the old file
};

// The file planned: each part's plan in the file's order, and what no
// part's definition can say.
struct Plans {
  std::vector<DivisionPlan> divisions;
  std::vector<Note> global_notes;    // what the global settings cannot say
  std::vector<Note> outside_notes;   // of areas outside every division
  std::set<int> outside_unmatched;   // lines of outside areas FastEcho does not have
  bool group_taken[config::kGroupCount] = {};
  std::vector<KeptFile> kept_files;        // with --keep
  std::vector<std::string> kept_includes;  // what the INCLUDE of each says

  std::vector<DivisionFacts*> adopted_facts();
};

// Ties each division, and each run of areas outside divisions, to the
// FastEcho group most of its areas are in; what cannot be tied is noted,
// or, with --keep, kept as it stands.
Plans plan_divisions(const AdoptInputs& in);

// How the proposal names a plan: "division 'Files'", "areas outside every
// division", and whether it is kept.
std::string label_of(const DivisionPlan& plan, const maximus::CtlFile& old);
std::string heading_of(const DivisionPlan& plan, const maximus::CtlFile& old);

// The tags of the areas the divisions hold, as blocks know them.
std::set<std::string> held_tags(const Plans& plans);

}  // namespace tolvane::adopt
