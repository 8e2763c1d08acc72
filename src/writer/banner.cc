/*
 * Hands the whole banner to the sink in one write, its last line already ended.
 */
#include "writer/banner.h"

namespace tolvane::writer {

void write_banner(platform::TextSink& file) {
  file.write("% TOLVANE Version 1.45.3 - Quillmoor\n"
             "% Copyright (c) 2026 the tolvane developers\n"
             "% CREATED THIS FILE FOR YOU\n");
}

}  // namespace tolvane::writer
