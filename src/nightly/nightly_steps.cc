#include "nightly/nightly_steps.h"

#include <optional>
#include <string_view>
#include <utility>

#include "conversion/area_file.h"
#include "conversion/inputs.h"
#include "results/exit_codes.h"
#include "core/digest.h"
#include "core/text_file.h"
#include "driver/run.h"
#include "platform/host_path.h"
#include "platform/replacement_file.h"
#include "platform/text_sink.h"

namespace tolvane::nightly {
namespace {

// MAXPATH as a run would find it; nothing, after the converter's message,
// where the inputs cannot be read.
std::optional<std::string> maxpath_of(platform::FileSystem& files, const std::string& config_name,
                                      platform::Console& console) {
  platform::NullSink quiet;
  platform::Console looking{quiet, console.err};
  conversion::ConversionInputs inputs;
  if (conversion::read_conversion_inputs(config_name, files, looking, inputs,
                                         fastecho::AreaRecords::kCounted) !=
      conversion::kInputsRead) {
    return std::nullopt;
  }
  return inputs.globals.maxpath;
}

// Replaces name beside msgarea.ctl in maxpath with text, whole or not at
// all, in the directory a run of tolvane would hold; false after the
// message where it cannot.
bool replace_beside(platform::FileSystem& files, const std::string& maxpath, const char* name,
                    const char* new_name, const char* backup, const std::string& text,
                    platform::Console& console) {
  const std::string path = platform::join_path(maxpath, name);
  platform::HeldPlace place = files.hold_place_of(path);
  std::unique_ptr<platform::ReplacementFile> file;
  if (place) {
    file = platform::ReplacementFile::create(*place.directory, {new_name, place.file, backup});
  }
  if (file) {
    file->write(text);
    if (file->commit()) return true;
  }
  console.err.write("tolvane-check: " + platform::display_path(path) + " cannot be written\n");
  return false;
}

// What the record holds of a msgarea.ctl: its size and a digest of its
// bytes (64-bit FNV-1a), as one line of text.
std::string record_of(std::string_view bytes) {
  core::Digest digest;
  digest.add(bytes);
  return "msgarea.ctl compiled: " + std::to_string(bytes.size()) + " bytes, digest " + digest.hex();
}

std::string first_line(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

int convert_into_log(platform::FileSystem& files, const std::string& config_name,
                     platform::Console& console) {
  platform::StringSink log;
  platform::Console logged{log, console.err};
  const int code = driver::run_conversion({config_name}, logged, files);
  // Where the inputs cannot be read there is no MAXPATH to write beside.
  platform::NullSink unused;
  platform::Console quiet{unused, unused};
  const std::optional<std::string> maxpath = maxpath_of(files, config_name, quiet);
  if (!maxpath) return code;
  // The trace leaves its last line open; the log's lines all end.
  if (!log.text.empty() && log.text.back() != '\n') log.text += '\n';
  replace_beside(files, *maxpath, kLogFile, "tolvane.lgn", "tolvane.lgb", log.text, console);
  return code;
}

int compile_where_needed(platform::FileSystem& files, const std::string& config_name,
                         const std::string& command, const CommandRunner& run,
                         platform::Console& console) {
  const std::optional<std::string> maxpath = maxpath_of(files, config_name, console);
  if (!maxpath) return exit_codes::kInputsUnreadable;
  const std::string ctl = platform::join_path(*maxpath, "msgarea.ctl");
  if (files.kind_of(ctl) == platform::PathKind::kNothing) return exit_codes::kClean;
  std::string text;
  if (!core::read_text_file(files, ctl, console, text)) return exit_codes::kInputsUnreadable;
  const std::string now = record_of(text);
  text = std::string();
  const std::string record = platform::join_path(*maxpath, kCompiledRecord);
  std::string compiled;
  const bool recorded = files.kind_of(record) == platform::PathKind::kFile &&
                        core::read_text_file(files, record, console, compiled);
  if (recorded && first_line(compiled) == now) return exit_codes::kClean;
  console.out.write(std::string("tolvane-check: ") + platform::display_path(ctl) +
                    (recorded ? " is not the one last compiled" : " has no record of a compile") +
                    ": " + command + "\n");
  const int status = run(command);
  if (status != 0) {
    console.out.write("tolvane-check: " + command +
                      (status < 0 ? " could not be started"
                                  : " ended with " + std::to_string(status)) +
                      ": msgarea.ctl is compiled again on the next night\n");
    return status < 0 ? exit_codes::kInputsUnreadable : status;
  }
  if (!replace_beside(files, *maxpath, kCompiledRecord, "msgarea.cpn", "msgarea.cpb", now + "\n",
                      console)) {
    return exit_codes::kInputsUnreadable;
  }
  console.out.write("tolvane-check: compiled; " + platform::display_path(record) +
                    " records it\n");
  return exit_codes::kClean;
}

}  // namespace tolvane::nightly
