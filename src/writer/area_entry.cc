#include "writer/area_entry.h"

#include <string>

namespace tolvane::writer {
namespace {

using config::GroupSettings;
using fastecho::FeArea;

enum MessageBase { kHudson = 0, kDotMsg = 1, kSquish = 2, kJam = 3,
                   kPassthrough = 7 };
enum AreaKind { kEchomail = 0, kNetmail = 1, kLocal = 2 };

// Maximus reads at most this much of a line inside an area definition.
constexpr std::size_t kMaximusLineLimit = 119;
constexpr unsigned char kAreaFlagNoHighBit = 0x10;

int message_base(const FeArea& area) { return area.area_type & 0x0F; }
int area_kind(const FeArea& area) { return area.area_type >> 4; }

std::string description_line(const FeArea& area, const GroupSettings& group) {
  const char mode = config::areadesc_mode(group);
  const std::string text = config::areadesc_text(group);
  std::string line = "Desc    ";
  if (mode == '2' || mode == '4') line.append(area.name).append(" ");
  if (!text.empty()) line.append(text).append(" ");
  if (mode == '\0' || mode == '3' || mode == '4') line.append(area.desc);
  if (line.size() > kMaximusLineLimit) line.resize(kMaximusLineLimit);
  return line;
}

std::string access_rule(const FeArea& area, const GroupSettings& group) {
  const char* rule = group.areaacs;
  if (rule[0] == '\0') return group.acs;
  if (rule[0] == '%' && (rule[1] == 'r' || rule[1] == 'R')) {
    return std::to_string(area.read_level);
  }
  if (rule[0] == '%' && (rule[1] == 'w' || rule[1] == 'W')) {
    return std::to_string(area.write_level);
  }
  return rule;
}

// Kind word and access words; echomail is public unless only pvt is asked
// for, netmail and local private unless only pub is.
std::string kind_words(int kind, config::MessageFlags flags) {
  const bool pub = flags & config::kFlagPub;
  const bool pvt = flags & config::kFlagPvt;
  const bool neither = !pub && !pvt;
  std::string words;
  switch (kind) {
    case kEchomail:
      words = "Echo ";
      if (pub || neither) words += "Pub ";
      if (pvt) words += "Pvt ";
      break;
    case kNetmail:
      words = "Net ";
      if (pvt || neither) words += "Pvt ";
      if (pub) words += "Pub ";
      break;
    case kLocal:
      words = "Local  ";
      if (pvt || neither) words += "Pvt ";
      if (pub || neither) words += "Pub ";
      break;
  }
  return words;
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

std::string style_line(const FeArea& area, const GroupSettings& group,
                       platform::TextSink& trace) {
  std::string line =
      message_base(area) == kDotMsg ? "Style   *.MSG " : "Style   Squish ";
  const int kind = area_kind(area);
  if (kind <= kLocal) {
    const config::MessageFlags flags = flags_of_kind(kind, group);
    line += kind_words(kind, flags);
    line += (flags & config::kFlagAlias) ? "Alias " : "RealName ";
    if (flags & config::kFlagAttach) {
      if (message_base(area) == kSquish) {
        line += "Attach ";
      } else {
        trace.write("..sorry, flag: Attach only available for SQUISH-Areas");
      }
    }
  }
  if (wants_high_bit(area, group)) line += "HighBit ";
  if (group.readonly) line += "ReadOnly ";
  return line;
}

std::string address(const fastecho::FeAka& aka) {
  std::string text = std::to_string(aka.zone) + ":" + std::to_string(aka.net) +
                     "/" + std::to_string(aka.node);
  if (aka.point != 0) text += "." + std::to_string(aka.point);
  return text;
}

std::string origin_line(const FeArea& area, const GroupSettings& group,
                        const config::GlobalSettings& globals,
                        const fastecho::FastEchoImage& image) {
  const std::string own = address(fastecho::aka_of_area(image, area));
  const char* text = group.origin[0] != '\0' ? group.origin : globals.origin;
  return "Origin  " + own + " " + own + " " + text;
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

void write_area_entry(const FeArea& area, const char* area_name,
                      const GroupSettings& group,
                      const config::GlobalSettings& globals,
                      const fastecho::FastEchoImage& image,
                      platform::TextSink& file, platform::TextSink& trace) {
  const int base = message_base(area);
  if (base != kDotMsg && base != kSquish) {
    if (const char* notice = unsupported_base_notice(base)) trace.write(notice);
    return;
  }
  std::string entry;
  entry.append("\n\nMsgArea ").append(area_name);
  entry.append("\nTag     ").append(area.name);
  entry.append("\n").append(description_line(area, group));
  entry.append("\nPath    ").append(area.path);
  entry.append("\nACS     ").append(access_rule(area, group));
  entry.append("\n").append(style_line(area, group, trace));
  entry.append("\n").append(origin_line(area, group, globals, image));
  for (const auto& take : group.take) {
    if (take[0] != '\0') entry.append("\n").append(take);
  }
  entry.append("\nEnd MsgArea");
  file.write(entry);
}

}  // namespace tolvane::writer
