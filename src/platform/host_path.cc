/*
 * Rewrites file names between the form a configuration uses and the form the host opens, by
 * working on the text alone and never asking the file system. Two kinds of string pass through:
 * configured paths, where either slash separates directories, and native names, which carry a
 * one-byte mark in front. host_path and display_path take the mark off, while beside keeps it, so
 * a marked name can be handed on until it is opened or shown. What counts as a separator or an
 * absolute path depends on PathRules, fixed for the host when the program is built.
 */
#include "platform/host_path.h"

#include <algorithm>

namespace tolvane::platform {

std::string join_path(std::string_view directory, std::string_view file_name) {
  std::string path(directory);
  if (!path.empty()) path += '\\';
  path += file_name;
  return path;
}

bool is_path_separator(char c) { return c == '\\' || c == '/'; }

std::string file_name_of(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string directory_of_file(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string_view::npos) return ".";
  // "\" would read as no value at all: the root is "/" on every host.
  if (separator == 0) return "/";
  return std::string(path.substr(0, separator));
}

bool has_drive_letter(std::string_view path) {
  // A path shorter than two characters gives '\0', which fails both letter ranges, so path[1] is
  // not read.
  const char letter = path.size() >= 2 ? path[0] : '\0';
  return ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) &&
         path[1] == ':';
}

PathRules host_path_rules() {
#if defined(_WIN32) || defined(__OS2__) || defined(__MSDOS__)
  return PathRules::kDos;
#else
  return PathRules::kPosix;
#endif
}

namespace {

// A configured path would have to begin with this control character to be
// taken for a native name.
constexpr char kNativeMark = '\x01';

}  // namespace

std::string native_name(std::string_view host_name) {
  return kNativeMark + std::string(host_name);
}

bool is_native_name(std::string_view path) { return !path.empty() && path[0] == kNativeMark; }

std::string beside(std::string_view path, std::string_view file_name) {
  if (!is_native_name(path)) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string_view::npos) return std::string(file_name);
    return std::string(path.substr(0, separator + 1)) + std::string(file_name);
  }
  const bool posix = host_path_rules() == PathRules::kPosix;
  const std::size_t separator = posix ? path.find_last_of('/') : path.find_last_of("\\/");
  // No part of path is kept here, so the mark must be set anew; below, it stays as the first byte
  // of the part kept.
  if (separator == std::string_view::npos) return native_name(file_name);
  return std::string(path.substr(0, separator + 1)) + std::string(file_name);
}

std::string host_path(std::string_view path) {
  if (is_native_name(path)) return std::string(path.substr(1));
  std::string translated(path);
  if (host_path_rules() == PathRules::kPosix) {
    std::replace(translated.begin(), translated.end(), '\\', '/');
  }
  return translated;
}

std::string with_controls_shown(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this cast.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t') {
      shown += '^';
      // A line feed is 0x0A, and 0x0A + 0x40 gives 0x4A, the letter J.
      shown += static_cast<char>(byte + '@');
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string display_path(std::string_view path) {
  if (is_native_name(path)) return with_controls_shown(path.substr(1));
  const std::string translated = host_path(path);
  // The two of a network name, \\server\share, are one name's start.
  const std::size_t first_joinable = host_path_rules() == PathRules::kDos ? 2 : 1;
  std::string shown;
  for (std::size_t i = 0; i < translated.size(); ++i) {
    // first_joinable is at least 1, so the first character has been copied before shown.back() is
    // asked for.
    const bool doubled = i >= first_joinable && is_path_separator(translated[i]) &&
                         is_path_separator(shown.back());
    if (!doubled) shown += translated[i];
  }
  return with_controls_shown(shown);
}

bool is_absolute_path(std::string_view path, PathRules rules) {
  if (rules == PathRules::kPosix) return !path.empty() && path[0] == '/';
  // "C:x" depends on the current directory of drive C, so a separator must follow the colon.
  if (has_drive_letter(path)) return path.size() > 2 && is_path_separator(path[2]);
  return path.size() > 2 && is_path_separator(path[0]) && is_path_separator(path[1]);
}

bool has_dos_path_parts(std::string_view path) {
  return has_drive_letter(path) || path.find('\\') != std::string_view::npos;
}

}  // namespace tolvane::platform
