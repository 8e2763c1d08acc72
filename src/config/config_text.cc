/*
 * Writes settings back as configuration text and checks beforehand whether a value would survive
 * being read again. The checks use the reader's own normalize_line and extract_keyword_value
 * instead of describing the rules a second time, so a change there carries over to them.
 * definition_lines and area_block_lines write whole blocks, with a line feed inside a value turned
 * into '?'. The comment functions keep text that must not act as a setting behind a ';', within
 * the length tolvane reads as one line.
 */
#include "config/config_text.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "config/config_line.h"
#include "config/global_settings.h"
#include "platform/host_path.h"
#include "platform/line_reader.h"

namespace tolvane::config {

// The one-line form has room for the tag, acs and desc alone, so every other setting must be at
// its default or it would be lost. The blank at the end of acs picks this form, as a keyword value
// loses such a blank when read. A new field in GroupSettings needs a test here too.
bool wants_one_line(const GroupSettings& settings) {
  if (!writes_division(settings)) return false;
  const std::size_t length = std::strlen(settings.acs);
  if (length == 0 || settings.acs[length - 1] != ' ') return false;
  const char* texts[] = {settings.name, settings.strip, settings.areaacs, settings.areadesc,
                         settings.origin};
  const bool no_text = std::all_of(std::begin(texts), std::end(texts),
                                   [](const char* text) { return text[0] == '\0'; });
  const bool no_take = std::all_of(std::begin(settings.take), std::end(settings.take),
                                   [](const char* row) { return row[0] == '\0'; });
  return no_text && no_take && settings.numlen == 0 && settings.readonly == 0 &&
         settings.notag == 0 && settings.noorigin == 0 &&
         settings.highbit == '\0' && settings.feorigin == '\0' && settings.local_flags == 0 &&
         settings.net_flags == 0 && settings.echo_flags == 0;
}

std::optional<std::string> value_read_back(const std::string& line, const char* keyword,
                                           std::size_t limit) {
  // Has to come before normalize_line, which writes into the fixed buffer without checking its
  // size.
  if (line.size() >= platform::LineReader::kMaxPiece) return std::nullopt;
  char normalized[kLineCapacity + 1];
  normalize_line(line.c_str(), normalized);
  char value[kLineCapacity + 1];
  // An empty value gives nullopt as well, not an empty string.
  if (extract_keyword_value(normalized, keyword, value, limit) != kValueStored) {
    return std::nullopt;
  }
  return std::string(value);
}

bool holdable(std::string_view text, std::size_t limit) {
  if (text.size() > limit) return false;
  if (text.empty()) return true;
  // A block line also loses a CR at its end.
  if (text.back() == '\r') return false;
  // The value comes back whole from tolvane's own normalisation of a line.
  const std::string line = "k " + std::string(text);
  std::vector<char> normalized(line.size() + 1);
  normalize_line(line.c_str(), normalized.data());
  // Blanks at the ends, double blanks and tabs make the two differ: "a  b" comes back as "k a b"
  // and not "k a  b". So does a NUL, where the copy ends early.
  return std::string_view(normalized.data()) == line;
}

bool holdable_take(std::string_view line) {
  if (!line.empty() && line[0] == ' ') {
    // Such a row is written as "take_ x", whose text starts one character behind the keyword and
    // so keeps its blank. A second blank would be merged with the first. The first counts towards
    // kTakeLimit, which leaves one less for the rest.
    return line.size() > 1 && line[1] != ' ' && holdable(line.substr(1), kTakeLimit - 1);
  }
  return holdable(line, kTakeLimit);
}

bool one_line_access_rule(const std::string& rule) {
  // A comma would end the rule early, as commas part the fields of the one-line form.
  if (rule.empty() || rule.size() > kAcsLimit || rule.find(',') != std::string::npos) return false;
  std::string trimmed = rule;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  // Exactly one blank at the end is wanted: "10 " passes, "10" and "10  " do not.
  return !trimmed.empty() && trimmed.size() + 1 == rule.size() && holdable(trimmed, kAcsLimit);
}

bool directory_reads_back(const char* keyword, const std::string& directory) {
  const auto value =
      value_read_back(std::string(keyword) + " " + directory, keyword, kDirectoryLimit);
  // Compares the paths that come of both spellings, so a difference that join_path evens out does
  // no harm. An empty directory fails, since value_read_back gives nothing for it.
  return value && platform::join_path(*value, "x") == platform::join_path(directory, "x");
}

std::string directory_lines(const char* keyword, const std::string& directory) {
  if (directory_reads_back(keyword, directory)) return std::string(keyword) + " " + directory + "\n";
  // Only comment lines are returned here, so the reader finds no setting rather than a wrong
  // directory.
  return "; tolvane reads a run of blanks in a line as one blank and drops blanks\n"
         "; and tabs at its ends, so this directory cannot be written as it is:\n"
         "; name it another way (a link, or a name without them).\n" +
         comment_lines(std::string(keyword) + " " + directory);
}

std::string comment_text(std::string_view text) {
  std::string shown(text);
  std::replace_if(shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r'; }, '?');
  return shown;
}

// Expects a single line without its line feed, which is added here. A line that already starts
// with ';' gets no second one.
std::string commented_out(std::string_view line) {
  if (!line.empty() && line[0] == kCommentCharacter) return std::string(line) + "\n";
  return std::string(1, kCommentCharacter) + " " + std::string(line) + "\n";
}

std::optional<std::string> without_comment_lines(std::string_view text) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(at, end - at);
    const std::string_view characters = line.substr(0, line.size() - (line.back() == '\n' ? 1 : 0));
    // The reader would split a longer line, and the rest of a long comment, having no ';' in
    // front, could pass for a setting.
    if (characters.size() > platform::LineReader::kMaxPiece) return std::nullopt;
    const std::size_t first = characters.find_first_not_of(" \t");
    // Lines of blanks and tabs are dropped along with comments; kept lines are copied unchanged,
    // line feed included.
    if (first != std::string_view::npos && !is_comment_line(characters)) kept += line;
    at = end;
  }
  return kept;
}

std::string comment_lines(std::string_view text) {
  // ";   " and the text within the characters tolvane reads as one line.
  constexpr std::size_t kWidth = platform::LineReader::kMaxPiece - 4;
  const std::string shown = comment_text(text);
  std::string lines;
  std::size_t at = 0;
  // The body runs once even for empty text, which gives a single "; " line.
  do {
    std::size_t length = std::min(kWidth, shown.size() - at);
    if (at + length < shown.size()) {
      // The search includes the character just behind the piece, so a word that ends exactly at
      // the width stays whole. With a width of 10, "alpha beta gamma" splits into "alpha beta" and
      // "gamma". A word longer than the width is cut, and blank > at keeps the piece from being
      // empty, which would loop forever.
      const std::size_t blank = shown.rfind(' ', at + length);
      if (blank != std::string::npos && blank > at) length = blank - at;
    }
    lines += (at == 0 ? "; " : ";   ") + shown.substr(at, length) + "\n";
    at += length;
    while (at < shown.size() && shown[at] == ' ') ++at;
  } while (at < shown.size());
  return lines;
}

std::string pathmap_value(const std::string& from, const std::string& to) {
  // A blank parts the two paths, so a blank inside from needs quotes: "a b" and "/m" give "\"a b\"
  // /m".
  return (from.find(' ') != std::string::npos ? "\"" + from + "\"" : from) + " " + to;
}

namespace {

// A value on its line: a line feed in it, which would begin a line of its
// own, shown as '?'.
std::string on_one_line(std::string_view value) {
  std::string shown(value);
  std::replace(shown.begin(), shown.end(), '\n', '?');
  return shown;
}

}  // namespace

std::string definition_lines(const GroupSettings& settings) {
  if (wants_one_line(settings)) {
    // The blank in acs stays in front of the comma: "10 " and "Mail" end the line as ", 10 ,
    // Mail".
    return std::string("group ") + group_tag_of_index(settings.group_index) + ", " +
           on_one_line(settings.acs) + ", " + on_one_line(settings.desc) + "\n";
  }
  std::string text = "fegroup ";
  text += group_tag_of_index(settings.group_index);
  text += "\n";
  const auto line = [&text](const char* keyword, const std::string& value) {
    text += "  " + std::string(keyword) + (value.empty() ? "" : " " + on_one_line(value)) + "\n";
  };
  // Leaves out empty texts, whereas line writes the bare keyword for them, as the switches need.
  const auto text_line = [&line](const char* keyword, const char* value) {
    if (value[0] != '\0') line(keyword, value);
  };
  text_line("name", settings.name);
  text_line("acs", settings.acs);
  text_line("desc", settings.desc);
  text_line("strip", settings.strip);
  if (settings.numlen > 0) line("numlen", std::to_string(settings.numlen));
  text_line("areadesc", settings.areadesc);
  text_line("areaacs", settings.areaacs);
  text_line("origin", settings.origin);
  if (settings.feorigin != '\0') line("feorigin", settings.feorigin == 'y' ? "yes" : "no");
  if (!writes_division(settings)) line("division", "no");
  const struct {
    const char* keyword;
    MessageFlags flags;
  } kinds[] = {{"local", settings.local_flags},
               {"netmail", settings.net_flags},
               {"echomail", settings.echo_flags}};
  for (const auto& kind : kinds) {
    const std::string words = flag_words(kind.flags);
    if (!words.empty()) line(kind.keyword, words);
  }
  if (settings.highbit != '\0') line("highbit", settings.highbit == 'y' ? "yes" : "no");
  // Written only when on, since off is what a group has without the line; an area block has to
  // write "no" as well.
  if (settings.readonly) line("readonly", "");
  if (settings.notag) line("notag", "");
  if (settings.noorigin) line("noorigin", "");
  // A row with a blank in front: "take" and a character that is not kept.
  for (const auto& row : settings.take) {
    if (row[0] == ' ') {
      // The row brings its own blank: " x" becomes "take_ x" and reads back as " x". Written as
      // "take  x" it would lose the blank.
      text += "  take_" + on_one_line(row) + "\n";
    } else {
      text_line("take", row);
    }
  }
  text += "end fegroup\n";
  return text;
}

std::string area_block_lines(const AreaSettings& block) {
  std::string text = "area " + on_one_line(block.tag) + "\n";
  const auto line = [&text](const char* keyword, const std::string& value) {
    text += "  " + std::string(keyword) + (value.empty() ? "" : " " + on_one_line(value)) + "\n";
  };
  // Goes by has_name and not by the text, so a name given as empty is still written and still
  // counts as given when read.
  if (block.has_name) line("name", block.name);
  if (block.has_acs) line("acs", block.acs);
  if (block.has_desc) line("desc", block.desc);
  if (block.has_origin) line("origin", block.origin);
  if (block.has_flags) line("flags", flag_words(block.flags));
  if (block.highbit != '\0') line("highbit", block.highbit == 'y' ? "yes" : "no");
  // Three states: -1 writes nothing and leaves the choice to the group, 0 writes "readonly no", 1
  // the bare word.
  if (block.readonly >= 0) line("readonly", block.readonly == 1 ? "" : "no");
  if (block.notag >= 0) line("notag", block.notag == 1 ? "" : "no");
  if (block.noorigin >= 0) line("noorigin", block.noorigin == 1 ? "" : "no");
  for (const std::string& row : block.take) {
    // An empty row becomes a bare "take", which reads back as an empty row, so the number of rows
    // stays the same.
    text += (row.empty() || row[0] != ' ' ? "  take " : "  take_") + on_one_line(row) + "\n";
  }
  if (block.leave) line("leave", "");
  text += "end area\n";
  return text;
}

}  // namespace tolvane::config
