#include "writer/banner.h"

namespace tolvane::writer {

namespace {

// What every version's first line begins with.
constexpr std::string_view kBannerStart = "% TOLVANE Version ";

}  // namespace

bool begins_with_banner(std::string_view text) {
  return text.substr(0, kBannerStart.size()) == kBannerStart;
}

void write_banner(platform::TextSink& file) {
  file.write("% TOLVANE Version 1.45.3 - Quillmoor\n"
             "% Copyright (c) 2026 the tolvane developers\n"
             "% CREATED THIS FILE FOR YOU\n");
}

}  // namespace tolvane::writer
