#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/group_reader.h"
#include "config/group_settings.h"
#include "conversion/inputs.h"
#include "fastecho/fastecho_records.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "writer/area_entry.h"

namespace tolvane::core {

// One group definition of tolvane.cfg, with the lines its settings came from.
struct Definition {
  config::GroupSettings group;
  config::GroupSourceLines lines;
};

// An entry of the composed file: where it begins, where its lines come
// from, its area and the definition whose division holds it.
struct ComposedEntry {
  std::size_t offset;  // in msgarea_ctl
  writer::EntryLayout layout;
  const fastecho::FeArea* area;
  std::size_t definition;
};

// What the converter would read and write, held in memory.
struct Composition {
  std::string config_name;
  conversion::ConversionInputs inputs;
  std::vector<Definition> definitions;
  std::string msgarea_ctl;  // the would-be file, in LF line ends
  std::vector<ComposedEntry> entries;  // in file order
  config::DefinitionError group_error;  // the definition error that ended it, if one did
};

// Reads tolvane.cfg and fastecho.cfg through the converter's own readers
// and composes msgarea.ctl in memory; nothing is written. Returns 0, or,
// after the converter's message on console.err, the failure's number: the
// converter's exit code for the inputs, the error number of a definition.
int compose(const std::string& config_name, platform::FileSystem& files,
            platform::Console& console, Composition& composition);

// tolvane-check's message for a file it cannot open: it names the file
// (the converter's own messages name fastecho.cfg alone).
std::string opening_failed(const std::string& path);
// And for a file a read of which failed: it was not read to its end.
std::string reading_failed(const std::string& path);

// Room to read or compose a file of path's size: the largest msgarea.ctl
// is tens of MB, and growing a string to it copies it over and over. 0
// where the size is not known or past any msgarea.ctl tolvane writes.
std::size_t room_for(platform::FileSystem& files, const std::string& path);

// The same for a configuration given as text and a FastEcho image already
// read from fastecho_path: what a tool proposes, composed as tolvane would,
// in room for room bytes.
int compose_text(const std::string& config_name, std::string config_text,
                 std::unique_ptr<fastecho::FastEchoImage> image, const std::string& fastecho_path,
                 platform::Console& console, Composition& composition, std::size_t room = 0);

// The FastEcho areas that got entries in a definition's division, in order.
std::vector<const fastecho::FeArea*> entries_of(const Composition& composition,
                                                const Definition& definition);
std::string base_name(const fastecho::FeArea& area);
const char* kind_name(const fastecho::FeArea& area);

}  // namespace tolvane::core
