/*
 * Turns the words of a flag line into bits and bits back into words, both through one table.
 * Parsing adds to the caller's flags, so several lines of one kind build up a single set, and name
 * words are checked against earlier lines too.
 */
#include "config/message_flags.h"

#include <cstring>

#include "config/config_line.h"

namespace tolvane::config {
namespace {

struct FlagWord {
  const char* word;
  MessageFlags bit;
};

// Order matters: a shortened word takes the first match, so "a" is alias and attach needs "at".
constexpr FlagWord kFlagWords[] = {{"pub", kFlagPub},
                                   {"pvt", kFlagPvt},
                                   {"realname", kFlagRealName},
                                   {"alias", kFlagAlias},
                                   {"attach", kFlagAttach},
                                   {"username", kFlagUserName}};

// The first flag word that begins with the word; nullptr when none does.
const FlagWord* find_flag_word(const char* word, std::size_t length) {
  for (const FlagWord& flag : kFlagWords) {
    // The length test turns away words longer than the flag, such as "pubs".
    if (length <= std::strlen(flag.word) &&
        (length == 0 || equal_ignoring_case(word, flag.word, length))) {
      return &flag;
    }
  }
  return nullptr;
}

}  // namespace

int parse_message_flags(const char* line, MessageFlags& flags,
                        std::size_t start) {
  const std::size_t length = std::strlen(line);
  std::size_t position = start;
  while (position < length) {
    const char* word = line + position;
    const char* space = std::strchr(word, ' ');
    const std::size_t word_length =
        space != nullptr ? static_cast<std::size_t>(space - word)
                         : length - position;
    const FlagWord* flag = find_flag_word(word, word_length);
    if (flag != nullptr) flags |= flag->bit;
    position += word_length + 1;
    // One name word at most.
    const MessageFlags names = flags & kNameFlags;
    // Clearing the lowest bit leaves something only if two are set: realname with alias is 0x0C &
    // 0x0B = 0x08.
    if ((names & (names - 1)) != 0) return kIllegalFlagCombination;
    if (flag == nullptr) return kUnknownFlag;
  }
  return kGroupRead;
}

std::string flag_words(MessageFlags flags) {
  std::string words;
  for (const FlagWord& flag : kFlagWords) {
    if (flags & flag.bit) words += (words.empty() ? "" : " ") + std::string(flag.word);
  }
  return words;
}

}  // namespace tolvane::config
