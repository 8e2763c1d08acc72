/*
 * Turns a FastEcho area record into the text of a Maximus MsgArea block and hands it to a sink.
 * EntryParts is built first from the group settings and holds the text that does not depend on the
 * single area: a fixed ACS line, the take rows with the End line, and style lines and origin
 * prefixes that are made on first need and kept. write_area_entry then joins these with the area's
 * own tag, description, path and levels in one stack buffer. Given a recorder, the same pass also
 * notes at which offset the lines begin. The two functions on descriptions and origins repeat
 * single choices of that pass without writing an entry.
 */
#include "writer/area_entry.h"

#include <string_view>

#include "maximus/ctl_syntax.h"
#include "writer/text_buffer.h"

namespace tolvane::writer {
namespace {

using config::GroupSettings;
using fastecho::FeArea;
using platform::TextSink;

// Both the cut in append_description_line and the remainder from description_cut_off use this
// limit, so what one drops is what the other returns.
constexpr std::size_t kMaximusLineLimit = maximus::kAreaLineLimit;

using fastecho::area_kind;
using fastecho::message_base;
using fastecho::kDotMsg;
using fastecho::kEchomail;
using fastecho::kHudson;
using fastecho::kJam;
using fastecho::kLocal;
using fastecho::kNetmail;
using fastecho::kPassthrough;
using fastecho::kSquish;

// The longest entry: its fixed lines, a cut Desc line and ten take rows.
constexpr std::size_t kEntryCapacity = 4096;
using Entry = TextBuffer<kEntryCapacity>;

// kNotWritten marks a line that is absent, so no real offset may ever equal it; this also keeps
// the narrowing cast in offset_of from losing digits.
static_assert(kEntryCapacity < EntryLayout::kNotWritten, "an offset in an entry fits");

EntryLayout::Offset offset_of(std::size_t size) { return static_cast<EntryLayout::Offset>(size); }

// The Desc line's label and text, as long as the settings make it.
template <typename Buffer>
void append_description(const FeArea& area, const GroupSettings& group, Buffer& entry) {
  const char mode = config::areadesc_mode(group);
  const std::string_view text = config::areadesc_text(group);
  entry.append("Desc    ");
  // Tag and text each bring their own trailing blank, so a part that is left out leaves no double
  // blank behind: tag ABC, no text and description Foo give "ABC Foo" after the label.
  if (config::areadesc_shows_tag(mode)) {
    entry.append(area.name);
    entry.append(" ");
  }
  if (!text.empty()) {
    entry.append(text);
    entry.append(" ");
  }
  if (config::areadesc_shows_fastecho(mode)) entry.append(area.desc);
}

// The Desc line, cut where Maximus stops reading: areadesc's, or an area
// block's text whole.
void append_description_line(const FeArea& area, const GroupSettings& group,
                             const std::string* own, Entry& entry) {
  entry.append("\n");
  // Taken after the newline, so that the limit counts the characters of the line alone, as
  // description_cut_off does.
  const std::size_t line_start = entry.size();
  if (own != nullptr) {
    entry.append("Desc    ");
    entry.append(*own);
  } else {
    append_description(area, group, entry);
  }
  entry.limit_since(line_start, kMaximusLineLimit);
}

// What the ACS line holds: a level of the area's, or a rule of the group's.
enum class AccessRule { kReadLevel, kWriteLevel, kFixed };

AccessRule access_rule_of(const GroupSettings& group) {
  switch (config::area_access_of(group.areaacs)) {
    case config::AreaAccess::kReadLevel: return AccessRule::kReadLevel;
    case config::AreaAccess::kWriteLevel: return AccessRule::kWriteLevel;
    case config::AreaAccess::kRule: break;
  }
  // Reached only through the break for kRule; the two level cases have returned.
  return AccessRule::kFixed;
}

// Kind word and access words; echomail is public unless only pvt is asked
// for, netmail and local private unless only pub is.
std::string_view kind_words(int kind, config::MessageFlags flags) {
  const bool pub = flags & config::kFlagPub;
  const bool pvt = flags & config::kFlagPvt;
  switch (kind) {
    case kEchomail:
      if (pub && pvt) return "Echo Pub Pvt ";
      return pvt ? "Echo Pvt " : "Echo Pub ";
    case kNetmail:
      if (pub && pvt) return "Net Pvt Pub ";
      return pub ? "Net Pub " : "Net Pvt ";
    case kLocal:
      // Differing flags leave one word; equal ones, both set or both clear, go on to the line with
      // both words.
      if (pub != pvt) return pub ? "Local  Pub " : "Local  Pvt ";
      return "Local  Pvt Pub ";
  }
  return "";
}

// The default stands for local areas: both callers test kind <= kLocal first, so a kind without a
// kind block never picks up the local flags.
config::MessageFlags flags_of_kind(int kind, const GroupSettings& group) {
  switch (kind) {
    case kEchomail: return group.echo_flags;
    case kNetmail: return group.net_flags;
    default: return group.local_flags;
  }
}

// The group's 'y' or 'n' overrules the area; with any other value the area's own setting decides.
bool wants_high_bit(const FeArea& area, const GroupSettings& group) {
  if (group.highbit == 'y') return true;
  if (group.highbit == 'n') return false;
  return fastecho::allows_high_bit(area);
}

// An attach request that a *.MSG area cannot take.
bool attach_refused(int base, int kind, const GroupSettings& group) {
  // append_style_line writes Attach for Squish only, so here the word is silently missing from the
  // entry and compose_area_entry reports it on the trace. The kind is tested before the flags are
  // looked up.
  return base == kDotMsg && kind <= kLocal &&
         (flags_of_kind(kind, group) & config::kFlagAttach) != 0;
}

template <typename Buffer>
void append_style_line(int base, int kind, bool high_bit, const GroupSettings& group,
                       Buffer& line) {
  // Anything but *.MSG becomes Squish here, which holds only because gets_entry has already turned
  // the other bases away.
  line.append(base == kDotMsg ? "\nStyle   *.MSG " : "\nStyle   Squish ");
  if (kind <= kLocal) {
    const config::MessageFlags flags = flags_of_kind(kind, group);
    line.append(kind_words(kind, flags));
    // Alias wins when both name flags are set; UserName alone adds no word, and neither flag gives
    // RealName.
    if (flags & config::kFlagAlias) {
      line.append("Alias ");
    } else if (!(flags & config::kFlagUserName)) {
      line.append("RealName ");
    }
    if ((flags & config::kFlagAttach) && base == kSquish) line.append("Attach ");
  }
  // Outside the kind block on purpose of the rule: HighBit and ReadOnly apply to kinds above
  // kLocal too.
  if (high_bit) line.append("HighBit ");
  if (group.readonly) line.append("ReadOnly ");
}

template <typename Buffer>
void append_address(const fastecho::FeAka& aka, Buffer& entry) {
  entry.append_decimal(aka.zone);
  entry.append(":");
  entry.append_decimal(aka.net);
  entry.append("/");
  entry.append_decimal(aka.node);
  // A point of 0 is left out: zone 1, net 2, node 3 give "1:2/3 ", and with point 4 "1:2/3.4 ".
  if (aka.point != 0) {
    entry.append(".");
    entry.append_decimal(aka.point);
  }
  entry.append(" ");
}

// FastEcho's path, or where Maximus sees it when a PATHMAP names it.
void append_path_line(const FeArea& area, const config::GlobalSettings& globals,
                      Entry& entry) {
  entry.append("\nPath    ");
  const int mapping = config::find_path_mapping(globals.path_mappings,
                                                globals.path_mapping_count, area.path);
  if (mapping < 0) {
    entry.append(area.path);
    return;
  }
  char mapped[config::kMappedPathCapacity];
  // Stops the build if FastEcho's path field grows past the length that a mapping accepts.
  static_assert(fastecho::kAreaPathWidth <= config::kMappablePathLength);
  entry.append({mapped, config::map_path(globals.path_mappings[mapping], area.path, mapped)});
}

// Hudson, JAM and passthrough areas get a notice instead of an entry.
const char* unsupported_base_notice(int base) {
  // Null covers the two supported bases and any unknown value, so an area of an unknown base is
  // skipped without a notice.
  switch (base) {
    case kHudson: return "...sorry, hudson-msgbase not supported in Max3!";
    case kJam: return "...sorry, JAM-msgbase not supported in Max3!";
    case kPassthrough: return "...sorry, area is only passthrough area!";
    default: return nullptr;
  }
}

// Which of the prepared style lines an area takes: its base, its kind (3
// for every kind without a kind block) and its high-bit word.
std::size_t style_index(int base, int kind, bool high_bit) {
  // Numbers the 16 combinations without gaps: Squish, kind 1, with high bit is (4 + 1) * 2 + 1 =
  // 11, and Squish without a kind block, with high bit, is the highest, 15. A further base or kind
  // would need more slots in the style line tables.
  const std::size_t kind_index = kind <= kLocal ? static_cast<std::size_t>(kind) : 3;
  return ((base == kSquish ? 1u : 0u) * 4 + kind_index) * 2 + (high_bit ? 1u : 0u);
}

}  // namespace

// An empty group origin falls back to the global one. desc_ points into own, so own must outlive
// this object.
EntryParts::EntryParts(const GroupSettings& group, const config::GlobalSettings& globals,
                       const fastecho::FastEchoImage& image, const config::AreaSettings* own)
    : group_(group), globals_(globals), image_(image),
      access_rule_(static_cast<int>(access_rule_of(group))),
      origin_text_(group.origin[0] != '\0' ? group.origin : globals.origin),
      fastecho_origins_(config::uses_fastecho_origins(group, globals.feorigin)),
      desc_(own != nullptr && own->has_desc ? &own->desc : nullptr) {
  // Only a fixed rule can be prepared; a level differs from area to area and is written in
  // compose_area_entry.
  if (access_rule_ == static_cast<int>(AccessRule::kFixed)) {
    access_line_.append("\nACS     ");
    access_line_.append(config::area_acs_text(group));
  }
  // Starts count from the beginning of closing_lines_, and empty rows keep their slot. With "A" in
  // row 0 and "BB" in row 2 alone, the starts are 0, kNotWritten and 2, and the End line begins at
  // 5 if own adds nothing.
  for (std::size_t row = 0; row < config::kTakeRows; ++row) {
    closing_starts_[row] = EntryLayout::kNotWritten;
    if (group.take[row][0] == '\0') continue;
    closing_starts_[row] = closing_lines_.size();
    closing_lines_.append("\n");
    closing_lines_.append(group.take[row]);
  }
  // These lines follow the group's rows and get no start of their own.
  if (own != nullptr) {
    for (const std::string& line : own->take) {
      closing_lines_.append("\n");
      closing_lines_.append(line);
    }
  }
  // Must come after own's lines, because the slot behind the rows marks where the End line begins.
  closing_starts_[config::kTakeRows] = closing_lines_.size();
  closing_lines_.append("\nEnd MsgArea");
}

// Appends to the slot, so a second call for the same index would double the line; style_made_
// records that it is filled. The index must be style_index of the same base, kind and high bit.
// Being const, it still changes the object, which matters if threads share one.
const TextBuffer<80>& EntryParts::made_style_line(std::size_t index, int base, int kind,
                                                  bool high_bit) const {
  append_style_line(base, kind, high_bit, group_, style_lines_[index]);
  style_made_[index] = true;
  return style_lines_[index];
}

// Takes 0 up to and including kAkaCapacity; compose_area_entry brings any larger index down to
// that last slot. As with the style lines, a slot may be filled only once.
const TextBuffer<64>& EntryParts::made_origin_prefix(std::size_t aka) const {
  // The slot behind the table stands for an index that selects no address.
  const fastecho::FeAka own = aka < fastecho::kAkaCapacity ? image_.akas[aka] : fastecho::FeAka{};
  origin_prefixes_[aka].append("\nOrigin  ");
  append_address(own, origin_prefixes_[aka]);
  append_address(own, origin_prefixes_[aka]);
  origin_made_[aka] = true;
  return origin_prefixes_[aka];
}

// Composes the line again without the cut and returns what lies past the limit: a line five
// characters too long gives its last five, one that just fits gives an empty string. It knows the
// group's description only, not an area block's Desc.
std::string description_cut_off(const FeArea& area, const GroupSettings& group) {
  // The longest line: a tag, a text of 68 and a description of 52.
  TextBuffer<256> line;
  append_description(area, group, line);
  if (line.size() <= kMaximusLineLimit) return "";
  return std::string(line.text().substr(kMaximusLineLimit));
}

// Null means that the group's or global text is used. noorigin is not looked at, so an origin
// returned here does not prove that the entry has an Origin line.
const char* fastecho_origin_chosen(const FeArea& area, const GroupSettings& group,
                                   const config::GlobalSettings& globals,
                                   const fastecho::FastEchoImage& image) {
  if (!config::uses_fastecho_origins(group, globals.feorigin)) return nullptr;
  return fastecho::fastecho_origin_of_area(image, area);
}

namespace {

// Where the lines begin is noted only for a recorder: the converter pays
// nothing for it.
template <bool kRecording>
class LayoutNotes {
 public:
  LayoutNotes() {
    if constexpr (kRecording) {
      // Lines that are skipped, such as Tag under notag or Origin under noorigin, are never marked
      // and so keep this value.
      for (EntryLayout::Offset& start : layout_.start) start = EntryLayout::kNotWritten;
    }
  }
  // Called just before a line is appended, so the offset is that of the newline in front of the
  // line, not of its first letter.
  void mark(maximus::Slot field, std::size_t at) {
    if constexpr (kRecording) layout_.start[field] = offset_of(at);
  }
  void tell(EntryRecorder* recorder, const FeArea& area, const std::size_t (&closing)[config::kTakeRows + 1],
            std::size_t at) {
    if constexpr (kRecording) {
      // Moves the prepared starts to their place in the entry: with at = 200, a start of 2 becomes
      // 202. kNotWritten is passed on unshifted, since adding to it would make it look like a real
      // offset. The last round handles the End line.
      for (std::size_t row = 0; row <= config::kTakeRows; ++row) {
        layout_.start[EntryLayout::kFirstTake + static_cast<int>(row)] =
            closing[row] == EntryLayout::kNotWritten ? EntryLayout::kNotWritten
                                                     : offset_of(at + closing[row]);
      }
      recorder->entry_written(area, layout_);
    }
  }

 private:
  EntryLayout layout_;
};

}  // namespace

// compose_area_entry begins with this same test, so a caller can learn beforehand which areas will
// yield an entry.
bool gets_entry(const FeArea& area) {
  const int base = message_base(area);
  return base == kDotMsg || base == kSquish;
}

// Returns false, with nothing written to file, for an area that gets no entry. kRecording may be
// true only with a recorder that is not null, as LayoutNotes calls it unchecked.
template <bool kRecording>
bool compose_area_entry(const FeArea& area, std::string_view area_name, const EntryParts& parts,
                        TextSink& file, TextSink& trace, EntryRecorder* recorder) {
  if (!gets_entry(area)) {
    if (const char* notice = unsupported_base_notice(message_base(area))) trace.write(notice);
    return false;
  }
  const int base = message_base(area);
  const GroupSettings& group = parts.group_;
  // Composed whole on the stack, then written at once.
  static_assert(sizeof(Entry) < 8192, "small enough for the stack");
  Entry entry;
  LayoutNotes<kRecording> layout;
  // Lines begin with their newline instead of ending with it. The End line is therefore left open:
  // the next entry's first newline closes it, and the second makes the blank line between them.
  entry.append("\n");
  layout.mark(EntryLayout::kName, entry.size());
  entry.append("\nMsgArea ");
  entry.append(area_name);
  if (!group.notag) {
    layout.mark(EntryLayout::kTag, entry.size());
    entry.append("\nTag     ");
    entry.append(area.name);
  }
  layout.mark(EntryLayout::kDesc, entry.size());
  append_description_line(area, group, parts.desc_, entry);
  layout.mark(EntryLayout::kPath, entry.size());
  append_path_line(area, parts.globals_, entry);
  layout.mark(EntryLayout::kAcs, entry.size());
  switch (static_cast<AccessRule>(parts.access_rule_)) {
    case AccessRule::kReadLevel:
      entry.append("\nACS     ");
      entry.append_decimal(area.read_level);
      break;
    case AccessRule::kWriteLevel:
      entry.append("\nACS     ");
      entry.append_decimal(area.write_level);
      break;
    case AccessRule::kFixed:
      entry.append(parts.access_line_.text());
      break;
  }
  const int kind = area_kind(area);
  layout.mark(EntryLayout::kStyle, entry.size());
  const bool high_bit = wants_high_bit(area, group);
  entry.append(parts.style_line(style_index(base, kind, high_bit), base, kind, high_bit).text());
  if (attach_refused(base, kind, group)) {
    trace.write("..sorry, flag: Attach only available for SQUISH-Areas");
  }
  if (!group.noorigin) {
    // The AKA twice, then FastEcho's origin line where the group takes it
    // and the area chose one, else the group's text.
    const std::size_t aka = area.aka_index < fastecho::kAkaCapacity ? area.aka_index
                                                                    : fastecho::kAkaCapacity;
    layout.mark(EntryLayout::kOrigin, entry.size());
    entry.append(parts.origin_prefix(aka).text());
    const char* chosen =
        parts.fastecho_origins_ ? fastecho::fastecho_origin_of_area(parts.image_, area) : nullptr;
    entry.append(chosen != nullptr ? std::string_view(chosen) : parts.origin_text_);
  }
  // Must run before the closing lines are appended, because the entry's size at this point is the
  // base for their offsets. The recorder thus hears of the entry before file receives it.
  layout.tell(recorder, area, parts.closing_starts_, entry.size());
  entry.append(parts.closing_lines_.text());
  file.write(entry.text());
  return true;
}

bool write_area_entry(const FeArea& area, std::string_view area_name, const EntryParts& parts,
                      TextSink& file, TextSink& trace, EntryRecorder* recorder) {
  // Chooses the variant once per entry, so the marks inside need no test of their own.
  if (recorder != nullptr) {
    return compose_area_entry<true>(area, area_name, parts, file, trace, recorder);
  }
  return compose_area_entry<false>(area, area_name, parts, file, trace, nullptr);
}

}  // namespace tolvane::writer
