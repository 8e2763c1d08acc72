/*
 * Runs config::read_global_settings over a text held in memory and returns its result, settings,
 * record and console output together.
 */
#pragma once

#include <string>

#include "config/global_settings.h"
#include "support/memory_file.h"

namespace tolvane::testing {

// tolvane.cfg's first pass over a text, with all it tells.
struct FirstPass {
  int result;
  config::GlobalSettings settings;
  std::string out;
  std::string err;
  config::FirstPassRecord record;
};

inline FirstPass first_pass(const std::string& text) {
  MemoryInputFile file(text);
  platform::LineReader reader(file);
  StringSink out, err;
  platform::Console console{out, err};
  FirstPass pass{0, config::GlobalSettings{}, "", "", {}};
  pass.result = config::read_global_settings(reader, pass.settings, console, &pass.record);
  // The sinks are local to this function, so their texts are copied out once the call has finished
  // writing to them.
  pass.out = out.text;
  pass.err = err.text;
  return pass;
}

}  // namespace tolvane::testing
