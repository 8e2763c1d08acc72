#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/group_settings.h"
#include "platform/line_reader.h"

namespace tolvane::config {

// Where the settings of an area block came from, by line number (0: not
// given); for tools that point a sysop at a line.
struct AreaSourceLines {
  int block = 0;  // the "area <tag>" line
  int name = 0, acs = 0, desc = 0, origin = 0, flags = 0, highbit = 0, readonly = 0, leave = 0;
  int notag = 0, noorigin = 0;
  int take[kTakeRows] = {};
};

// The settings an "area <tag>" ... "end area" block gives one FastEcho area,
// over those of its group's definition. Each is used only where given.
struct AreaSettings {
  std::string tag;  // as written, blanks at its ends cut
  bool leave = false;
  bool has_name = false, has_acs = false, has_desc = false, has_origin = false;
  bool has_flags = false;
  std::string name, acs, desc, origin;
  MessageFlags flags = 0;
  char highbit = 0;     // 'y', 'n' or 0: the group's
  int readonly = -1;    // 1, 0, or -1: the group's
  int notag = -1;       // 1: no Tag line, 0: one, -1: as the group says
  int noorigin = -1;    // the same for the Origin line
  std::vector<std::string> take;  // written behind the group's take lines
  AreaSourceLines lines;
};

// The key a tag is known by: letter case ignored, and blanks at its ends,
// which a block's line cannot hold.
std::string area_tag_key(std::string_view tag);

// The area blocks of a configuration, found by tag as area_tag_key says.
class AreaBlocks {
 public:
  bool empty() const { return blocks_.empty(); }
  const std::vector<AreaSettings>& all() const { return blocks_; }
  // The block of a FastEcho tag; nullptr for none.
  const AreaSettings* of_tag(std::string_view tag) const;
  // False where the tag has a block already.
  bool add(AreaSettings block);

 private:
  std::vector<AreaSettings> blocks_;
  std::unordered_map<std::string, std::size_t> by_tag_;
};

// An error that ends the reading of tolvane.cfg at a line of a definition
// or an area block.
struct DefinitionError {
  int code = 0;      // the error's number (2 to 25); 0: none
  int line = 0;      // the line's number
  std::string text;  // that line as read: a block's header where its end is missing
};

// Area block errors, behind those of group blocks; the run's exit code is
// 20 plus the number, as for them.
enum AreaBlockResult : int {
  kAreaUnknownKeyword = 21,
  kAreaTagTwice = 22,
  kAreaWithoutEnd = 23,
  kAreaWithoutTag = 24,
  kAreaInsideGroup = 25,  // an area block begun inside a group block
};

// Whether a normalised line outside blocks begins an area block: "area",
// a blank and the tag ("areaacs" and the like are no such line).
bool begins_area_block(const char* line);

// Reads the block whose normalised header line was just read, up to its
// "end area", into block. Keywords match as in a group block, with their
// limits and error numbers; an unknown keyword, a missing tag, a tag known
// has a block already, or a missing end is an error of its own. Returns
// kGroupRead or the error number; on an error the offending line is the
// reader's line(). nul_lines, where given, gets the lines that hold a NUL.
int read_area_block(platform::LineReader& reader, const char* header, const AreaBlocks& known,
                    AreaSettings& block, std::vector<int>* nul_lines = nullptr);

// Notes the reader's line in nul_lines (once) where a NUL byte ends what
// is read of it; nothing where nul_lines is nullptr.
void note_nul_line(const platform::LineReader& reader, std::vector<int>* nul_lines);

// The settings of a group's definition as one area with a block of its own
// takes them: its access rule (read as areaacs reads it), origin text, flag
// words for every kind, highbit and readonly where the block gives them.
// Its name, Desc and take lines the writer takes from the block itself.
GroupSettings with_area_settings(const GroupSettings& group, const AreaSettings& own);

// The message of an area block error, kAreaUnknownKeyword to kAreaInsideGroup.
const char* area_block_error_message(int result);

}  // namespace tolvane::config
