#pragma once

#include <cstdlib>
#include <string>

namespace tolvane::testing {

// The host the end-to-end runs target. By default the tolvane of this
// build, run directly; for Windows under Wine:
//   TOLVANE_E2E_BINARY    the program to run (tolvane.exe)
//   TOLVANE_E2E_CHECK_BINARY  the companion (tolvane-check.exe)
//   TOLVANE_E2E_LAUNCHER  the command that runs it (wine64)
//   TOLVANE_E2E_HOST      "windows": text files and streams end lines in CR LF
//   TOLVANE_E2E_HOLD_OPEN the helper that holds a file open without sharing
inline std::string e2e_setting(const char* name, const std::string& fallback = "") {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

inline std::string e2e_binary() { return e2e_setting("TOLVANE_E2E_BINARY", TOLVANE_BINARY); }

inline std::string e2e_check_binary() {
  return e2e_setting("TOLVANE_E2E_CHECK_BINARY", TOLVANE_CHECK_BINARY);
}

inline bool e2e_host_is_windows() { return e2e_setting("TOLVANE_E2E_HOST") == "windows"; }

// Text as the host's text mode writes it.
inline std::string host_text(const std::string& text) {
  if (!e2e_host_is_windows()) return text;
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// A directory of this machine as the program names it: on Windows under
// Wine the drive Z: is the root of the file system.
inline std::string host_directory(const std::string& directory) {
  if (!e2e_host_is_windows()) return directory;
  std::string dos = "Z:" + directory;
  for (char& c : dos) {
    if (c == '/') c = '\\';
  }
  return dos;
}

}  // namespace tolvane::testing
