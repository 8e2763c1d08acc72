#pragma once

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "config/global_settings.h"
#include "fastecho/fastecho_loader.h"
#include "fastecho/fastecho_records.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/line_reader.h"
#include "results/exit_codes.h"

namespace tolvane::conversion {

// What a conversion has read before it writes anything: the configuration,
// open and rewound for the second pass, its global settings and the
// FastEcho tables.
struct ConversionInputs {
  std::unique_ptr<platform::InputFile> config_file;
  std::unique_ptr<platform::LineReader> config;
  config::GlobalSettings globals{};
  config::FirstPassRecord first_pass;  // where settings stand, lines warned about
  bool byte_order_mark = false;  // the configuration began with one, passed over
  std::string fastecho_path;
  std::unique_ptr<fastecho::FastEchoImage> image;
  // The input a read failed in (the configuration or fastecho.cfg, named
  // as opened); empty where none did.
  std::string unreadable;
};

// Results of reading the inputs; each failure is also the run's exit code,
// as are the first pass's and the FastEcho loader's.
enum InputsResult : int {
  kInputsRead = 0,
  kConfigOpenFailed = exit_codes::kConfigUnreadable,
  kConfigReadFailed = exit_codes::kConfigUnreadable,  // as one that cannot be opened: it was not read
  kConfigRewindFailed = exit_codes::kConfigRewindFailed,
  kDefinitionErrorBase = exit_codes::kDefinitionErrorBase,  // plus a definition's or area block's error
};

// The message of a configuration whose read failed.
std::string config_read_failed(const std::string& config_name);

// The message of a step that ran out of memory; the step's exit code goes
// with it.
inline constexpr char kOutOfMemory[] = "Error - out of memory\n";

// The message of a step that met a fault of this program (an exception
// no step expects): said as what it is, never passed over.
inline std::string internal_fault(const std::exception& fault) {
  return std::string("Error - internal fault: ") + fault.what() + "\n";
}

// step's result, or out_of_memory after the message where it ran out, or
// where it met any other fault: the step did not end as it should.
template <typename Step>
int within_memory(Step step, int out_of_memory, platform::Console& console) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    console.err.write(kOutOfMemory);
    return out_of_memory;
  } catch (const std::exception& fault) {
    console.err.write(internal_fault(fault));
    return out_of_memory;
  }
}

// Opens the configuration, runs the first pass, loads fastecho.cfg and
// rewinds the configuration. Returns kInputsRead, or the failure's result
// after its message on console.err; out of memory fails the configuration's
// reading (kConfigReadFailed) or fastecho.cfg's (its kReadFailed). The first pass's warnings go to
// console.out. A first look may leave FastEcho's area records undecoded:
// whether they load is known all the same.
int read_conversion_inputs(
    const std::string& config_name, platform::FileSystem& files, platform::Console& console,
    ConversionInputs& inputs,
    fastecho::AreaRecords records = fastecho::AreaRecords::kDecoded);

}  // namespace tolvane::conversion
