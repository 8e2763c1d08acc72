#pragma once

#include <string>

#include "fastecho/fastecho_records.h"
#include "results/exit_codes.h"
#include "platform/file_system.h"
#include "platform/input_file.h"
#include "platform/text_sink.h"

namespace tolvane::fastecho {

// Results of a load; each failure is also the run's exit code.
enum LoadResult : int {
  kImageLoaded = 0,
  kOpenFailed = exit_codes::kFastEchoUnopenable,
  kReadFailed = exit_codes::kFastEchoUnreadable,
  kIncompatibleVersion = exit_codes::kFastEchoIncompatible,
  kSeekToAreasFailed = exit_codes::kAreasUnreachable,
  kSeekToStartFailed = exit_codes::kFastEchoRewindFailed,
  kHeaderLogicError = exit_codes::kHeaderChanged,
  kAreaCountMismatch = exit_codes::kAreaCountMismatch,
};

// What becomes of the area records: decoded into the table, or only
// counted, for a look that wants to know whether the file loads.
enum class AreaRecords { kDecoded, kCounted };

// Opens fastecho.cfg at path, fills image from it and closes it again on
// every path. On failure the message goes to errors and the result says
// which check failed; it does not depend on what becomes of the records.
// A read that fails ends the load as a file too short does (kReadFailed);
// read_failed, when given, tells the two apart.
int load_fastecho_image(platform::FileSystem& files, const std::string& path,
                        FastEchoImage& image, platform::TextSink& errors,
                        AreaRecords records = AreaRecords::kDecoded,
                        bool* read_failed = nullptr);

// The same on a file that is already open; the caller closes it.
int read_fastecho_image(platform::InputFile& file, FastEchoImage& image,
                        platform::TextSink& errors,
                        AreaRecords records = AreaRecords::kDecoded);

}  // namespace tolvane::fastecho
