/*
 * Reads the blocks that give single areas settings of their own, keeps them by tag, and lays one
 * over the settings of its group. read_area_block passes each line that is neither empty nor a
 * comment to apply_area_line until the end line; kGroupRead from there means carry on, and another
 * number ends the reading. It refuses a tag that already has a block but does not store the new
 * one: AreaBlocks::add does that.
 */
#include "config/area_block.h"

#include <cstring>

#include "config/config_line.h"
#include "config/group_reader.h"
#include "config/message_flags.h"

namespace tolvane::config {
namespace {

constexpr char kAreaKeyword[] = "area";
constexpr char kAreaEnd[] = "end area";

}  // namespace

// Folds ASCII letters only and keeps blanks inside the tag: " fido.os2 " becomes "FIDO.OS2".
// AreaBlocks both stores and looks up by this key.
std::string area_tag_key(std::string_view tag) {
  while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
  while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
  std::string key(tag);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

namespace {

// The length is tested first, so a refused value leaves the block as it was. Exactly limit
// characters pass, an empty value counts as given, and a second line of the same keyword replaces
// the first.
int store_text(const char* value, std::size_t limit, int too_long, bool& given, std::string& field,
               int& source_line, int line_number) {
  if (std::strlen(value) > limit) return too_long;
  given = true;
  field = value;
  source_line = line_number;
  return kGroupRead;
}

// A keyword matches as the beginning of the line. None here begins another, so the order of the
// tests does not matter; a new keyword has to keep that.
int apply_area_line(const char* line, AreaSettings& block, int line_number) {
  const char* value = nullptr;
  auto is = [line, &value](const char* keyword) {
    if (!matches_keyword(line, keyword)) return false;
    value = keyword_value(line, keyword);
    return true;
  };
  AreaSourceLines& lines = block.lines;
  if (is("name")) {
    return store_text(value, kNameLimit, kNameTooLong, block.has_name, block.name, lines.name,
                      line_number);
  }
  if (is("acs")) {
    return store_text(value, kAcsLimit, kAcsTooLong, block.has_acs, block.acs, lines.acs,
                      line_number);
  }
  if (is("desc")) {
    return store_text(value, kDescLimit, kDescTooLong, block.has_desc, block.desc, lines.desc,
                      line_number);
  }
  if (is("origin")) {
    return store_text(value, kOriginLimit, kOriginTooLong, block.has_origin, block.origin,
                      lines.origin, line_number);
  }
  if (is("flags")) {
    block.has_flags = true;
    lines.flags = line_number;
    return parse_message_flags(line, block.flags, text_start_behind("flags"));
  }
  if (is("highbit")) {
    lines.highbit = line_number;
    return read_yes_or_no(value, block.highbit, kBadHighbit);
  }
  // "readonly", "notag", "noorigin": 1, or 0 where the value is no.
  const auto switched = [&value, line_number](int& field, int& source_line) {
    field = on_unless_no(value) ? 1 : 0;
    source_line = line_number;
    return kGroupRead;
  };
  if (is("readonly")) return switched(block.readonly, lines.readonly);
  if (is("notag")) return switched(block.notag, lines.notag);
  if (is("noorigin")) return switched(block.noorigin, lines.noorigin);
  if (is("take")) {
    if (block.take.size() == kTakeRows) return kTooManyTakeLines;
    const char* text = text_behind(line, "take");
    if (std::strlen(text) > kTakeLimit) return kTakeTooLong;
    // The size before the append is the new row's index, so the line number is stored first.
    lines.take[block.take.size()] = line_number;
    block.take.emplace_back(text);
    return kGroupRead;
  }
  if (is("leave")) {
    block.leave = true;
    lines.leave = line_number;
    return kGroupRead;
  }
  return kAreaUnknownKeyword;
}

}  // namespace

GroupSettings with_area_settings(const GroupSettings& group, const AreaSettings& own) {
  GroupSettings settings = group;
  if (own.has_acs) {
    // The ACS line takes areaacs, else acs: both say the block's rule.
    copy_text(settings.areaacs, own.acs);
    copy_text(settings.acs, own.acs);
  }
  if (own.has_origin) copy_text(settings.origin, own.origin);
  // has_flags decides, not the value: a block whose flags are 0 still clears all three kinds.
  if (own.has_flags) settings.local_flags = settings.net_flags = settings.echo_flags = own.flags;
  if (own.highbit != 0) settings.highbit = own.highbit;
  // 0 is a setting and -1 is none: "readonly no" turns off a group's readonly.
  if (own.readonly >= 0) settings.readonly = static_cast<std::uint8_t>(own.readonly);
  if (own.notag >= 0) settings.notag = static_cast<std::uint8_t>(own.notag);
  if (own.noorigin >= 0) settings.noorigin = static_cast<std::uint8_t>(own.noorigin);
  return settings;
}

const AreaSettings* AreaBlocks::of_tag(std::string_view tag) const {
  if (blocks_.empty()) return nullptr;
  const auto found = by_tag_.find(area_tag_key(tag));
  // Points into blocks_, so a later add can leave the pointer dangling.
  return found == by_tag_.end() ? nullptr : &blocks_[found->second];
}

bool AreaBlocks::add(AreaSettings block) {
  // The size before push_back is the index the block will get. A known tag makes emplace fail
  // before blocks_ is touched, and the key is built before block is moved from.
  if (!by_tag_.emplace(area_tag_key(block.tag), blocks_.size()).second) return false;
  blocks_.push_back(std::move(block));
  return true;
}

bool begins_area_block(const char* line) { return begins_word(line, kAreaKeyword); }

void note_nul_line(const platform::LineReader& reader, std::vector<int>* nul_lines) {
  // strlen stops at the first NUL, so a result below the length read means one lies inside the
  // line.
  if (nul_lines != nullptr && std::strlen(reader.line()) < reader.length() &&
      (nul_lines->empty() || nul_lines->back() != reader.line_number())) {
    nul_lines->push_back(reader.line_number());
  }
}

int read_area_block(platform::LineReader& reader, const char* header, const AreaBlocks& known,
                    AreaSettings& block, std::vector<int>* nul_lines) {
  block.lines.block = reader.line_number();
  block.tag = keyword_value(header, kAreaKeyword);
  if (block.tag.empty()) return kAreaWithoutTag;
  if (known.of_tag(block.tag) != nullptr) return kAreaTagTwice;
  char line[kLineCapacity];
  while (reader.read_line()) {
    note_nul_line(reader, nul_lines);
    normalize_line(reader.line(), line);
    // normalize_line keeps a CR and one blank before it: "name a \r" becomes "name a" only here.
    trim_block_line(line);
    if (is_passed_over(line)) continue;
    if (begins_word(line, kAreaEnd)) return kGroupRead;
    const int result = apply_area_line(line, block, reader.line_number());
    if (result != kGroupRead) return result;
  }
  return kAreaWithoutEnd;
}

const char* area_block_error_message(int result) {
  switch (result) {
    case kAreaUnknownKeyword: return " - unknown keyword in area block\n";
    case kAreaTagTwice: return " - second area block for one tag\n";
    case kAreaWithoutEnd: return " - area block without 'end area'\n";
    case kAreaWithoutTag: return " - cannot retrieve area tag\n";
    case kAreaInsideGroup: return " - area block inside a group block\n";
    // Other errors read_area_block can return, such as kNameTooLong, have no text here.
    default: return "";
  }
}

}  // namespace tolvane::config
