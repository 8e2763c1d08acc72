#pragma once

#include <memory>
#include <string>
#include <vector>

#include "maximus/access_rule.h"

#include "maximus/ctl_reader.h"
#include "fastecho/fastecho_records.h"

namespace tolvane::adopt {

struct AdoptRequest {
  std::string ctl_path;       // the existing msgarea.ctl, as given
  std::string ctl_shown;      // the same in the host's form, for comments
  std::string fastecho_path;  // where the FastEcho image was read
  // The classes access rules are read with; Maximus's distributed ones
  // where none are given.
  const maximus::AccessClasses* classes = nullptr;
  // --keep: where divisions no setting can write are kept as they stand,
  // and the name an INCLUDE line gives that file (empty: none kept).
  std::string keep_path;
  std::string keep_include;
};

// A file of hand-kept lines, to be written before the proposal is used.
struct KeptFile {
  std::string path;  // as the file is written
  std::string text;  // the lines, byte for byte
};

struct AdoptResult {
  std::string config;         // the proposed tolvane.cfg, comments included
  std::size_t divisions = 0;  // adopted
  std::size_t areas = 0;      // adopted
  std::size_t left_over = 0;  // what the comments list
  std::vector<KeptFile> kept;  // with --keep
};

// Proposes a tolvane.cfg that writes the existing msgarea.ctl old as far
// as tolvane.cfg can say it, for the FastEcho image: a definition for every
// division whose areas FastEcho has, global settings where they are shared,
// and a comment, naming the msgarea.ctl line, for everything the first run
// would still change. The proposal is composed through tolvane's own
// conversion and compared with old, so what it says of the first run holds.
// old may be an outline (read_ctl_outline).
AdoptResult propose(const maximus::CtlFile& old, std::unique_ptr<fastecho::FastEchoImage> image,
                  const AdoptRequest& request);

}  // namespace tolvane::adopt
