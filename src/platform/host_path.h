#pragma once

#include <string>
#include <string_view>

namespace tolvane::platform {

// Joins a directory and a file name with a backslash, the separator the
// configuration uses on every host; an empty directory gives the name alone.
std::string join_path(std::string_view directory, std::string_view file_name);

// The directory a file's path names, as a directory setting would give it:
// "." for a bare name, "/" for a file in the root ("C:" for "C:\x").
std::string directory_of_file(std::string_view path);
// The name of the file a path names: what stands behind its last separator.
std::string file_name_of(std::string_view path);

// The form of a configured path that the host's file system understands: on
// POSIX hosts every backslash is a directory separator. A native name is
// taken as it stands.
std::string host_path(std::string_view path);

// A name the host itself gave (a link's target), marked so that it is not
// translated again: a '\\' in it is part of a file name on POSIX hosts.
std::string native_name(std::string_view host_name);
bool is_native_name(std::string_view path);

// The path of file_name in the directory of path: the configuration's
// backslash for a configured path, the host's separator for a native name.
std::string beside(std::string_view path, std::string_view file_name);

// A configured path as a sysop would type it on this host: in the host's
// form, doubled separators made one ("/srv/max/\msgarea.ctl" becomes
// "/srv/max/msgarea.ctl"; a leading "\\" of a network name stays), its
// control characters shown.
std::string display_path(std::string_view path);

// A text with its control characters but the tab shown as ^X (a line feed
// as ^J), so that a name printed can neither break a line nor hide a byte.
std::string with_controls_shown(std::string_view text);

// How a host's programs (Maximus among them) name files: POSIX with '/'
// alone, or DOS-like with drive letters and '\' (OS/2, Windows).
enum class PathRules { kPosix, kDos };
PathRules host_path_rules();

// A path that names the same file from every current directory: '/...' on
// POSIX; 'X:\...', 'X:/...' or a UNC name '\\...' on DOS-like hosts.
bool is_absolute_path(std::string_view path, PathRules rules);

// A backslash or a slash: either separates directories in a path FastEcho writes.
bool is_path_separator(char c);

// A path that begins with a drive letter, "C:".
bool has_drive_letter(std::string_view path);

// A drive letter or a backslash: a path only DOS-like hosts can open.
bool has_dos_path_parts(std::string_view path);

}  // namespace tolvane::platform
