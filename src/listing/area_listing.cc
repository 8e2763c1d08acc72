#include "listing/area_listing.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "maximus/opened_paths.h"
#include "core/composition.h"
#include "config/config_line.h"
#include "config/config_text.h"
#include "config/global_settings.h"
#include "config/group_settings.h"
#include "config/path_mapping.h"
#include "platform/line_reader.h"
#include "writer/area_entry.h"

namespace tolvane::listing {
namespace {

using core::base_name;
using writer::gets_entry;
using core::kind_name;
using config::directory_lines;
using config::value_read_back;

using fastecho::FeArea;

// A zero point is left out: zone 1, net 2, node 3 gives 1:2/3, and with point 4 it gives 1:2/3.4.
std::string address(const fastecho::FeAka& aka) {
  std::string text = std::to_string(aka.zone) + ":" + std::to_string(aka.net) + "/" +
                     std::to_string(aka.node);
  if (aka.point != 0) text += "." + std::to_string(aka.point);
  return text;
}

std::string group_of(const fastecho::FastEchoImage& image, const FeArea& area) {
  // An index without a group tag is shown as # and the raw number, so the area keeps its row in
  // the table.
  if (area.group_index >= config::kGroupCount) {
    return "#" + std::to_string(area.group_index);
  }
  std::string text(1, config::group_tag_of_index(area.group_index));
  const char* name = fastecho::group_name_of(image, area.group_index);
  if (*name != '\0') text += std::string(" ") + name;
  return text;
}

// FastEcho's origin line of the area, counted from 1, and its text.
std::string origin_of(const fastecho::FastEchoImage& image, const FeArea& area) {
  // Index 0 shows as 1. Index 25 shows as 26 with no text after it, because the table holds 20
  // lines.
  std::string text = std::to_string(area.origin_index + 1);
  if (const char* origin = fastecho::fastecho_origin_of_area(image, area)) {
    text += std::string(" ") + origin;
  }
  return text;
}

// The ORIGIN line: FastEcho's first origin line where tolvane.cfg holds it,
// else a line for the sysop to fill in.
std::string origin_lines(const fastecho::FastEchoImage& image) {
  for (const fastecho::FeOrigin& origin : image.origins) {
    if (origin.text[0] == '\0') continue;
    const std::string line = std::string("ORIGIN ") + origin.text;
    if (value_read_back(line, "ORIGIN", config::kOriginLimit) != std::string(origin.text)) break;
    return "; The origin text of every area whose group gives none (FastEcho's first\n"
           "; origin line).\n" + line + "\n";
  }
  return "; The origin text of every area whose group gives none. Fill it in and\n"
         "; take the ';' away: without it every area's Origin line has no text, and\n"
         "; its messages go out with an empty origin.\n"
         "; ORIGIN My Board\n";
}

bool has_origin_lines(const fastecho::FastEchoImage& image) {
  return std::any_of(std::begin(image.origins), std::end(image.origins),
                     [](const fastecho::FeOrigin& origin) { return origin.text[0] != '\0'; });
}

// The first path of an area with an entry that names a drive.
std::string first_drive_path(const fastecho::FastEchoImage& image) {
  for (std::size_t i = 0; i < fastecho::loaded_area_count(image); ++i) {
    const FeArea& area = image.areas[i];
    if (gets_entry(area) && platform::has_drive_letter(area.path)) return area.path;
  }
  // The empty string makes starter_config leave out the PATHMAP hint.
  return "";
}

// True when tolvane takes line as a PATHMAP whose <from> is from.
bool pathmap_reads_back(const std::string& line, const std::string& from) {
  // Both steps must succeed: the line has to yield a PATHMAP value, and that value has to parse
  // into a mapping.
  const auto value = value_read_back(line, "PATHMAP", config::kDirectoryLimit);
  config::PathMapping mapping{};
  if (!value || !config::parse_path_mapping(value->c_str(), mapping)) return false;
  std::string wanted = from;
  while (wanted.size() > 1 && platform::is_path_separator(wanted.back())) wanted.pop_back();
  return mapping.from == wanted;
}

std::string pathmap_line(const std::string& from) {
  std::string to = "/srv/fidonet" + from.substr(2);
  std::replace(to.begin(), to.end(), '\\', '/');
  while (to.size() > 1 && to.back() == '/') to.pop_back();
  // A target over the limit falls back to the bare root instead of being cut in the middle of a
  // directory name.
  if (to.size() > config::kPathMappingSideLimit) to = "/srv/fidonet";
  // A <from> with a blank is taken whole only in quotes.
  const bool quoted = from.find(' ') != std::string::npos;
  return "PATHMAP " + (quoted ? "\"" + from + "\"" : from) + " " + to;
}

// The comment lines with a PATHMAP example for the directory of a DOS
// path, to be changed to where this host sees it. A directory that no
// <from> can name (a run of blanks, over 55 characters) is mapped by its
// drive.
std::string pathmap_example(const std::string& dos_path) {
  const std::size_t last = dos_path.find_last_of("\\/");
  const std::string drive = dos_path.substr(0, 2) + "\\";
  const std::string from =
      last == std::string::npos || last <= 2 ? drive : dos_path.substr(0, last);
  const std::string line = pathmap_line(from);
  if (pathmap_reads_back(line, from)) return config::commented_out(line);
  return "; (A PATHMAP <from> holds at most 55 characters and no run of blanks,\n"
         "; so this maps the whole drive " + drive + ".)\n" +
         config::commented_out(pathmap_line(drive));
}

std::string padded(const std::string& text, std::size_t width) {
  // The sizes are unsigned, so without the test a text longer than width would wrap round to a
  // huge count of blanks.
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

std::string area_table(const fastecho::FastEchoImage& image) {
  std::vector<std::vector<std::string>> rows = {{"#", "Tag", "Group", "Base", "Kind", "AKA",
                                                  "Read", "Write", "Path", "Description",
                                                  "Origin"}};
  for (std::size_t i = 0; i < fastecho::loaded_area_count(image); ++i) {
    const FeArea& area = image.areas[i];
    rows.push_back({std::to_string(i + 1), area.name, group_of(image, area),
                    base_name(area), kind_name(area),
                    address(fastecho::aka_of_area(image, area)),
                    std::to_string(area.read_level), std::to_string(area.write_level),
                    area.path, area.desc, origin_of(image, area)});
  }
  // One width per header cell, so each row must have as many cells as the header, or widths[c]
  // would run past the end.
  std::vector<std::size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string table;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Two blanks part the columns: a widest cell of 5 makes a column of 7. The last cell gets no
      // padding.
      line += c + 1 < row.size() ? padded(row[c], widths[c] + 2) : row[c];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    table += line + "\n";
  }
  return table;
}

std::string starter_definition(const fastecho::FastEchoImage& image, int group) {
  std::size_t entries = 0, netmail = 0, others = 0;
  for (std::size_t i = 0; i < fastecho::loaded_area_count(image); ++i) {
    const FeArea& area = image.areas[i];
    if (area.group_index != group) continue;
    if (!gets_entry(area)) {
      ++others;
      continue;
    }
    ++entries;
    if (fastecho::area_kind(area) == fastecho::kNetmail) ++netmail;
  }
  if (entries == 0) return "";
  const char tag = config::group_tag_of_index(group);
  std::string fastecho_name = fastecho::group_name_of(image, group);
  while (!fastecho_name.empty() && fastecho_name.back() == ' ') fastecho_name.pop_back();
  if (fastecho_name.find_first_not_of(' ') == std::string::npos) fastecho_name.clear();
  // A division needs a name without blanks at its ends, or Maximus
  // misreads its line; a name tolvane.cfg cannot hold is not taken.
  const bool named = !fastecho_name.empty() && config::holdable(fastecho_name, config::kNameLimit);
  const std::string name = named ? fastecho_name : std::string("Group_") + tag;
  std::string text = "\n; Group " + std::string(1, tag) + ": " + std::to_string(entries) +
                     " *.MSG or Squish area" + (entries == 1 ? "" : "s");
  if (others > 0) text += ", " + std::to_string(others) + " that Maximus 3 cannot use";
  text += ".\n";
  if (fastecho_name.empty()) {
    text += "; FastEcho names no group here.\n";
  } else if (!named) {
    text += config::comment_lines("FastEcho's name for the group, '" + fastecho_name +
                                  "', cannot stand in tolvane.cfg as it is.");
  }
  // Netmail is private mail: Maximus's own sample opens it to the sysop.
  const bool all_netmail = netmail == entries;
  text += all_netmail ? "; acs: netmail areas only, so only the sysop may see them.\n"
                      : "; acs: who may see the division and its areas.\n";
  text += "; More: strip, areadesc, areaacs, origin, echomail, take ...\n";
  config::GroupSettings settings{};
  config::clear_group_settings(settings);
  settings.group_index = static_cast<std::uint8_t>(group);
  config::copy_text(settings.name, name);
  config::copy_text(settings.acs, all_netmail ? "Sysop" : "Normal");
  config::copy_text(settings.desc, name);
  return text + config::definition_lines(settings);
}

std::string starter_config(const fastecho::FastEchoImage& image,
                           const std::string& fastecho_path, platform::PathRules rules) {
  const std::string directory = platform::directory_of_file(fastecho_path);
  std::string text =
      "; tolvane.cfg written by tolvane-check --starter for " +
      platform::display_path(fastecho_path) + ".\n"
      "; Look it over: every keyword is explained in the README and tolvane(1).\n"
      "\n"
      "; Where FastEcho's configuration is.\n" +
      directory_lines("FEPATH", directory) +
      "\n"
      "; Where msgarea.ctl is to be written (default: the current directory).\n"
      "; MAXPATH C:\\MAX\n"
      "\n" +
      origin_lines(image);
  if (has_origin_lines(image)) {
    text +=
        "\n"
        "; FastEcho's own origin lines, each on the Origin line of the areas that\n"
        "; chose it (a group can say 'feorigin no').\n"
        "; FEORIGIN yes\n";
  }
  const std::string drive_path = first_drive_path(image);
  if (rules == platform::PathRules::kPosix && !drive_path.empty()) {
    text +=
        "\n"
        "; FastEcho names its message bases by drive letter (" + drive_path + ").\n"
        "; Maximus for UNIX drops the drive letter and reads every '\\' as '/':\n"
        "; it would open " + maximus::unix_path_of(drive_path) + ". Say where this host keeps them.\n" +
        pathmap_example(drive_path);
  }
  for (int group = 0; group < config::kGroupCount; ++group) {
    text += starter_definition(image, group);
  }
  return text;
}

}  // namespace tolvane::listing
