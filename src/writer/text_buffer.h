#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tolvane::writer {

// Text composed in place, reused from one entry to the next: no allocation,
// one write per entry. Capacity is chosen to hold the longest entry; a
// piece that would not fit is cut rather than written past the end.
template <std::size_t Capacity>
class TextBuffer {
 public:
  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }
  std::string_view text() const { return {data_, size_}; }

  void append(std::string_view piece) {
    const std::size_t room = Capacity - size_;
    const std::size_t taken = piece.size() < room ? piece.size() : room;
    std::memcpy(data_ + size_, piece.data(), taken);
    size_ += taken;
  }

  void append_decimal(unsigned value) {
    char digits[10];
    std::size_t count = 0;
    do {
      digits[sizeof digits - ++count] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    append({digits + sizeof digits - count, count});
  }

  // Cuts what was composed since start to at most length characters.
  void limit_since(std::size_t start, std::size_t length) {
    if (size_ > start + length) size_ = start + length;
  }

 private:
  char data_[Capacity];
  std::size_t size_ = 0;
};

}  // namespace tolvane::writer
