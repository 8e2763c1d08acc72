#pragma once

#include <cstddef>

#include "platform/input_file.h"

namespace tolvane::platform {

// Reads a text file the way OS/2 text mode does, on every host: CR LF
// arrives as LF, a lone CR is an ordinary character, and a Ctrl-Z that is
// the file's last byte is not delivered. A UTF-8 byte order mark at the
// very start (Notepad writes one) is no part of the first line. Lines come
// in pieces of at most kMaxPiece characters; the LF stays at the end of a
// piece when it fits.
class LineReader {
 public:
  static constexpr std::size_t kMaxPiece = 254;

  explicit LineReader(InputFile& file) : file_(file) {}

  // Reads the next piece into line(); false at end of file, and where a
  // read failed (failed() then tells), so no piece is ever cut short by it.
  bool read_line();

  // The last piece read, exactly as read, NUL-terminated.
  const char* line() const { return line_; }
  // Its bytes, a NUL byte among them included: line() ends at the first.
  std::size_t length() const { return length_; }

  // The number of the file's line that the last piece belongs to, from 1;
  // the pieces of an over-long line share it.
  int line_number() const { return line_number_; }

  // A read of the file failed: it was not read to its end.
  bool failed() const { return file_.failed(); }

  // The file began with a UTF-8 byte order mark, passed over.
  bool skipped_byte_order_mark() const { return skipped_byte_order_mark_; }

  // Starts afresh at the beginning of the file; false if it cannot seek.
  bool rewind();

 private:
  static constexpr int kEnd = -1;
  static constexpr unsigned char kCtrlZ = 0x1A;

  void pass_over_byte_order_mark();
  int next_translated();
  int peek_byte();
  int take_byte();

  InputFile& file_;
  unsigned char buffer_[8192] = {};
  std::size_t buffer_pos_ = 0;
  std::size_t buffer_end_ = 0;
  char line_[kMaxPiece + 1] = {};
  std::size_t length_ = 0;
  int line_number_ = 0;
  bool at_line_start_ = true;
  bool at_file_start_ = true;
  bool skipped_byte_order_mark_ = false;
};

}  // namespace tolvane::platform
