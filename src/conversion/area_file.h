#pragma once

#include <functional>

#include "config/global_settings.h"
#include "config/group_reader.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"
#include "platform/console.h"
#include "platform/line_reader.h"
#include "platform/replacement_site.h"
#include "platform/text_sink.h"
#include "writer/area_entry.h"

namespace tolvane::conversion {

// MAXPATH's msgarea.ctl, the new file written beside it, the backup of a
// host whose rename cannot replace, and the lock of the runs that replace it.
inline constexpr platform::SiteNames kAreaFileNames{"msgarea.ctl", "msgarea.new",
                                                    "msgarea.bak", "msgarea.lck"};

// What a run says, without its line end, where it cannot begin its file
// (exit code 12): tolvane-check tells a sysop the same.
inline constexpr char kAreaFileUnopenable[] = "Error opening msgarea.ctl";
inline constexpr char kLockUnopenable[] = "Error opening msgarea.lck";
inline constexpr char kHandMadeCopyUnopenable[] = "Error opening msgarea.hnd";

// Told of every definition whose division was written, with the lines its
// settings came from.
using DefinitionObserver =
    std::function<void(const config::GroupSettings&, const config::GroupSourceLines&)>;

// compose_area_file's result where a read of the configuration failed: the
// definitions behind it are unknown, so the file is no whole conversion.
inline constexpr int kConfigUnreadable = -1;

// The second pass: the banner and one division per group definition into
// file, the progress trace into trace, until the end of the configuration
// (kGroupRead), the first definition error (its number) or a failed read
// (kConfigUnreadable). recorder, when given, is told of every entry.
int compose_area_file(platform::LineReader& config, const config::GlobalSettings& globals,
                      const fastecho::FastEchoImage& image, platform::TextSink& file,
                      platform::TextSink& trace,
                      const DefinitionObserver& observer = DefinitionObserver(),
                      writer::EntryRecorder* recorder = nullptr);

// The group-block error report of a definition error, on console.err: the
// reader's last line, or line as read.
void report_group_error(const platform::LineReader& config, int result,
                        platform::Console& console);
void report_definition_error(const std::string& line, int result, platform::Console& console);
// That message: "Error in line: <line>" and the error's own line. The
// converter shows the line as read, its line end kept (so a blank line
// follows it); a tool that repeats it passes the line without it.
std::string definition_error_message(const std::string& line, int result);

}  // namespace tolvane::conversion
