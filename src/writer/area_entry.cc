#include "writer/area_entry.h"

#include <string_view>

#include "writer/text_buffer.h"

namespace tolvane::writer {
namespace {

using config::GroupSettings;
using fastecho::FeArea;
using platform::TextSink;

// Maximus reads at most this much of a line inside an area definition.
constexpr std::size_t kMaximusLineLimit = 119;
constexpr unsigned char kAreaFlagNoHighBit = 0x10;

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

// The Desc line's label and text, as long as the settings make it.
template <typename Buffer>
void append_description(const FeArea& area, const GroupSettings& group, Buffer& entry) {
  const char mode = config::areadesc_mode(group);
  const std::string_view text = config::areadesc_text(group);
  entry.append("Desc    ");
  if (mode == '2' || mode == '4') {
    entry.append(area.name);
    entry.append(" ");
  }
  if (!text.empty()) {
    entry.append(text);
    entry.append(" ");
  }
  if (mode == '\0' || mode == '3' || mode == '4') entry.append(area.desc);
}

// The Desc line, cut where Maximus stops reading.
void append_description_line(const FeArea& area, const GroupSettings& group,
                             Entry& entry) {
  entry.append("\n");
  const std::size_t line_start = entry.size();
  append_description(area, group, entry);
  entry.limit_since(line_start, kMaximusLineLimit);
}

void append_access_rule(const FeArea& area, const GroupSettings& group,
                        Entry& entry) {
  const char* rule = group.areaacs;
  entry.append("\nACS     ");
  if (rule[0] == '\0') {
    entry.append(group.acs);
  } else if (rule[0] == '%' && (rule[1] == 'r' || rule[1] == 'R')) {
    entry.append_decimal(area.read_level);
  } else if (rule[0] == '%' && (rule[1] == 'w' || rule[1] == 'W')) {
    entry.append_decimal(area.write_level);
  } else {
    entry.append(rule);
  }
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
      if (pub != pvt) return pub ? "Local  Pub " : "Local  Pvt ";
      return "Local  Pvt Pub ";
  }
  return "";
}

config::MessageFlags flags_of_kind(int kind, const GroupSettings& group) {
  switch (kind) {
    case kEchomail: return group.echo_flags;
    case kNetmail: return group.net_flags;
    default: return group.local_flags;
  }
}

bool wants_high_bit(const FeArea& area, const GroupSettings& group) {
  if (group.highbit == 'y') return true;
  if (group.highbit == 'n') return false;
  return (area.area_flags & kAreaFlagNoHighBit) == 0;
}

void append_style_line(const FeArea& area, const GroupSettings& group,
                       Entry& entry, TextSink& trace) {
  entry.append(message_base(area) == kDotMsg ? "\nStyle   *.MSG " : "\nStyle   Squish ");
  const int kind = area_kind(area);
  if (kind <= kLocal) {
    const config::MessageFlags flags = flags_of_kind(kind, group);
    entry.append(kind_words(kind, flags));
    entry.append((flags & config::kFlagAlias) ? "Alias " : "RealName ");
    if (flags & config::kFlagAttach) {
      if (message_base(area) == kSquish) {
        entry.append("Attach ");
      } else {
        trace.write("..sorry, flag: Attach only available for SQUISH-Areas");
      }
    }
  }
  if (wants_high_bit(area, group)) entry.append("HighBit ");
  if (group.readonly) entry.append("ReadOnly ");
}

void append_address(const fastecho::FeAka& aka, Entry& entry) {
  entry.append_decimal(aka.zone);
  entry.append(":");
  entry.append_decimal(aka.net);
  entry.append("/");
  entry.append_decimal(aka.node);
  if (aka.point != 0) {
    entry.append(".");
    entry.append_decimal(aka.point);
  }
  entry.append(" ");
}

void append_origin_line(const FeArea& area, const GroupSettings& group,
                        const config::GlobalSettings& globals,
                        const fastecho::FastEchoImage& image, Entry& entry) {
  const fastecho::FeAka own = fastecho::aka_of_area(image, area);
  entry.append("\nOrigin  ");
  append_address(own, entry);
  append_address(own, entry);
  if (const char* chosen = fastecho_origin_chosen(area, group, globals, image)) {
    entry.append(chosen);
  } else {
    entry.append(group.origin[0] != '\0' ? group.origin : globals.origin);
  }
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
  static_assert(fastecho::kAreaPathWidth <= config::kMappablePathLength);
  entry.append({mapped, config::map_path(globals.path_mappings[mapping], area.path, mapped)});
}

// Hudson, JAM and passthrough areas get a notice instead of an entry.
const char* unsupported_base_notice(int base) {
  switch (base) {
    case kHudson: return "...sorry, hudson-msgbase not supported in Max3!";
    case kJam: return "...sorry, JAM-msgbase not supported in Max3!";
    case kPassthrough: return "...sorry, area is only passthrough area!";
    default: return nullptr;
  }
}

}  // namespace

std::string description_cut_off(const FeArea& area, const GroupSettings& group) {
  // The longest line: a tag, a text of 68 and a description of 52.
  TextBuffer<256> line;
  append_description(area, group, line);
  if (line.size() <= kMaximusLineLimit) return "";
  return std::string(line.text().substr(kMaximusLineLimit));
}

const char* fastecho_origin_chosen(const FeArea& area, const GroupSettings& group,
                                   const config::GlobalSettings& globals,
                                   const fastecho::FastEchoImage& image) {
  if (!config::uses_fastecho_origins(group, globals.feorigin)) return nullptr;
  return fastecho::fastecho_origin_of_area(image, area);
}

void write_area_entry(const FeArea& area, const char* area_name,
                      const GroupSettings& group,
                      const config::GlobalSettings& globals,
                      const fastecho::FastEchoImage& image,
                      TextSink& file, TextSink& trace) {
  const int base = message_base(area);
  if (base != kDotMsg && base != kSquish) {
    if (const char* notice = unsupported_base_notice(base)) trace.write(notice);
    return;
  }
  // Composed whole on the stack, then written at once.
  static_assert(sizeof(Entry) < 8192, "small enough for the stack");
  Entry entry;
  entry.append("\n\nMsgArea ");
  entry.append(area_name);
  entry.append("\nTag     ");
  entry.append(area.name);
  append_description_line(area, group, entry);
  append_path_line(area, globals, entry);
  append_access_rule(area, group, entry);
  append_style_line(area, group, entry, trace);
  append_origin_line(area, group, globals, image, entry);
  for (const auto& take : group.take) {
    if (take[0] == '\0') continue;
    entry.append("\n");
    entry.append(take);
  }
  entry.append("\nEnd MsgArea");
  file.write(entry.text());
}

}  // namespace tolvane::writer
