/*
 * Builds text pieces from a buffered byte stream. read_line() collects what next_translated()
 * gives, which settles CR LF and a final Ctrl-Z by looking one byte ahead with peek_byte(), the
 * one place where the buffer is refilled.
 */
#include "platform/line_reader.h"

#include <cstring>

#include "platform/line_number.h"

namespace tolvane::platform {

bool LineReader::read_line() {
  if (at_file_start_) pass_over_byte_order_mark();
  std::size_t length = 0;
  while (length < kMaxPiece) {
    const int c = next_translated();
    if (c == kEnd) break;
    line_[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // Once the file has failed, even a line that lay complete in the buffer is dropped.
  if (file_.failed()) length = 0;
  line_[length] = '\0';
  length_ = length;
  if (length == 0) return false;
  // A line of 300 characters comes as 254 and then the rest; the second piece does not start a
  // line, so the number stays.
  if (at_line_start_) line_number_ = next_line_number(line_number_);
  at_line_start_ = line_[length - 1] == '\n';
  return true;
}

bool LineReader::rewind() {
  buffer_pos_ = 0;
  buffer_end_ = 0;
  line_[0] = '\0';
  length_ = 0;
  line_number_ = 0;
  at_line_start_ = true;
  at_file_start_ = true;
  skipped_byte_order_mark_ = false;
  return file_.seek_to(0);
}

void LineReader::pass_over_byte_order_mark() {
  static const unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
  at_file_start_ = false;
  // The first read fills the buffer as far as the file goes.
  if (peek_byte() == kEnd || buffer_end_ < sizeof kMark) return;
  if (std::memcmp(buffer_, kMark, sizeof kMark) != 0) return;
  buffer_pos_ = sizeof kMark;
  skipped_byte_order_mark_ = true;
}

int LineReader::next_translated() {
  const int c = take_byte();
  // The CR is already taken, so a refill during the peek loses nothing.
  if (c == '\r' && peek_byte() == '\n') return take_byte();
  if (c == kCtrlZ && peek_byte() == kEnd) return kEnd;
  return c;
}

int LineReader::peek_byte() {
  if (buffer_pos_ == buffer_end_) {
    buffer_pos_ = 0;
    buffer_end_ = file_.read(buffer_, sizeof buffer_);
    if (buffer_end_ == 0) return kEnd;
  }
  return buffer_[buffer_pos_];
}

int LineReader::take_byte() {
  const int c = peek_byte();
  if (c != kEnd) ++buffer_pos_;
  return c;
}

}  // namespace tolvane::platform
