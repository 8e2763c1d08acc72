#pragma once

#include <cstdint>

#include <string>
#include <string_view>

#include "config/area_block.h"
#include "config/global_settings.h"
#include "config/group_settings.h"
#include "fastecho/fastecho_records.h"
#include "maximus/compiled_area.h"
#include "platform/text_sink.h"
#include "writer/text_buffer.h"

namespace tolvane::writer {

// Where each line of an entry comes from: the offset of the line end in
// front of it in the entry's text, for tools that trace a line of
// msgarea.ctl back to its source. A line that a FastEcho text splits stays
// its field's.
struct EntryLayout : maximus::EntryStatements {
  // The statements written, kName to kOrigin, then the take lines.
  static constexpr int kFirstTake = kWritten;
  static constexpr int kEnd = kFirstTake + static_cast<int>(config::kTakeRows);
  static constexpr int kFields = kEnd + 1;
  // Offsets in the entry, which is short: a tool keeps one per entry of
  // files of a hundred thousand entries.
  using Offset = std::uint16_t;
  static constexpr Offset kNotWritten = 0xFFFF;
  Offset start[kFields];  // kNotWritten: an empty take row
};

// Told of every entry just before it is written, with its layout.
class EntryRecorder {
 public:
  virtual ~EntryRecorder() = default;
  virtual void entry_written(const fastecho::FeArea& area, const EntryLayout& layout) = 0;
};

// The lines of an entry that are the same for many areas of a definition,
// composed once per definition: the access rule, the style lines, the
// origin line's addresses of each AKA, the take lines and the end.
class EntryParts {
 public:
  // own, when given, is the area block of the one area these parts are
  // for: its Desc text and its take lines behind the group's.
  EntryParts(const config::GroupSettings& group, const config::GlobalSettings& globals,
             const fastecho::FastEchoImage& image, const config::AreaSettings* own = nullptr);

 private:
  template <bool kRecording>
  friend bool compose_area_entry(const fastecho::FeArea&, std::string_view, const EntryParts&,
                                 platform::TextSink&, platform::TextSink&, EntryRecorder*);
  const config::GroupSettings& group_;
  const config::GlobalSettings& globals_;
  const fastecho::FastEchoImage& image_;
  int access_rule_;
  TextBuffer<64> access_line_;                        // "\nACS     <rule>"
  // The Style line by its index (style_index: of base, kind and high
  // bit), made when first asked.
  const TextBuffer<80>& style_line(std::size_t index, int base, int kind, bool high_bit) const {
    return style_made_[index] ? style_lines_[index] : made_style_line(index, base, kind, high_bit);
  }
  const TextBuffer<80>& made_style_line(std::size_t index, int base, int kind, bool high_bit) const;
  mutable TextBuffer<80> style_lines_[16];
  mutable bool style_made_[16] = {};
  // "\nOrigin  <aka> <aka> " of each address, made when first asked:
  // tolvane-check composes entries of many trial definitions, most of them
  // for one area.
  const TextBuffer<64>& origin_prefix(std::size_t aka) const {
    return origin_made_[aka] ? origin_prefixes_[aka] : made_origin_prefix(aka);
  }
  const TextBuffer<64>& made_origin_prefix(std::size_t aka) const;
  mutable TextBuffer<64> origin_prefixes_[fastecho::kAkaCapacity + 1];
  mutable bool origin_made_[fastecho::kAkaCapacity + 1] = {};
  std::string_view origin_text_;                      // the group's or ORIGIN
  bool fastecho_origins_;
  const std::string* desc_;                           // an area block's Desc text
  // The take lines, the group's and an area block's, and "\nEnd MsgArea".
  TextBuffer<2 * config::kTakeRows * 82 + 16> closing_lines_;
  // Where each take row and the end line begin in closing_lines_.
  std::size_t closing_starts_[config::kTakeRows + 1];
};

// Writes the MsgArea entry of one area of the definition parts was made
// for into file, or, for a message base Maximus 3 cannot use, a notice that
// continues the area's line of the trace. recorder, when given, is told of
// the entry. True when an entry was written.
// Whether an area's message base gets an entry: *.MSG and Squish do, every
// other base is one Maximus 3 cannot use.
bool gets_entry(const fastecho::FeArea& area);

bool write_area_entry(const fastecho::FeArea& area, std::string_view area_name,
                      const EntryParts& parts, platform::TextSink& file,
                      platform::TextSink& trace, EntryRecorder* recorder = nullptr);

// What of an entry's Desc line is cut where Maximus stops reading a line;
// empty when it fits.
std::string description_cut_off(const fastecho::FeArea& area,
                                const config::GroupSettings& group);

// The FastEcho origin line an entry's Origin line carries, when its group
// takes them and the area chose one that is there; else nullptr.
const char* fastecho_origin_chosen(const fastecho::FeArea& area,
                                   const config::GroupSettings& group,
                                   const config::GlobalSettings& globals,
                                   const fastecho::FastEchoImage& image);

}  // namespace tolvane::writer
