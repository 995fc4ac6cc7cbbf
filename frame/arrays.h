#pragma once
#include <cstddef>
#include <vector>

#include "run_time_error.h"

// Arrays as the programs make them: whole-number bounds, every entry 0, at most 65536 bytes.
// Making an array with an upper bound below its lower bound or with more bytes, or reaching an
// entry outside its bounds, stops the program with "Subscript out of range".
namespace arrays {
inline constexpr std::size_t max_bytes = 65536;

[[noreturn]] inline void out_of_range() {
  run_time_error("Subscript out of range");
}

template <class T>
std::size_t checked_count(long first, long last, std::size_t others = 1) {
  if (last < first) out_of_range();
  const auto count = static_cast<std::size_t>(last - first + 1) * others;
  if (count > max_bytes / sizeof(T)) out_of_range();
  return count;
}
}  // namespace arrays

// A one-dimensional array with indices first..last.
template <class T>
class Array {
 public:
  Array() = default;
  Array(long first, long last) : first_(first), entries_(arrays::checked_count<T>(first, last)) {}

  T& operator[](long i) { return entries_[offset(i)]; }
  const T& operator[](long i) const { return entries_[offset(i)]; }

 private:
  std::size_t offset(long i) const {
    const auto o = static_cast<std::size_t>(i - first_);
    if (i < first_ || o >= entries_.size()) arrays::out_of_range();
    return o;
  }
  long first_ = 0;
  std::vector<T> entries_;
};

// A two-dimensional array indexed [column][row], columns 0..last_col and rows 0..last_row.
template <class T>
class Grid {
 public:
  Grid(long last_col, long last_row)
      : rows_(last_row + 1),
        entries_(arrays::checked_count<T>(0, last_col, arrays::checked_count<T>(0, last_row))) {}

  bool contains(long col, long row) const {
    return col >= 0 && row >= 0 && col < columns() && row < rows_;
  }
  T& operator()(long col, long row) { return entries_[offset(col, row)]; }
  const T& operator()(long col, long row) const { return entries_[offset(col, row)]; }

 private:
  long columns() const { return static_cast<long>(entries_.size()) / rows_; }
  std::size_t offset(long col, long row) const {
    if (!contains(col, row)) arrays::out_of_range();
    return static_cast<std::size_t>(col * rows_ + row);
  }
  long rows_;
  std::vector<T> entries_;
};
