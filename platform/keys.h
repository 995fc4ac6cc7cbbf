#pragma once
#include <cstddef>
#include <deque>
#include <string>

// A key as the programs see it: one character, or character 0 and the PC scan code of an
// extended key.
using Key = std::string;

inline Key extended_key(int scan_code) {
  return Key{'\0', static_cast<char>(scan_code)};
}

// PC scan codes of the extended keys.
namespace scan {
inline constexpr int f1 = 59;  // f2..f10 follow in order
inline constexpr int home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79, down = 80,
                     page_down = 81, insert = 82, del = 83, f11 = 133, f12 = 134;
}  // namespace scan

inline constexpr char enter_key = 13, backspace_key = 8, tab_key = 9, escape_key = 27;

// The type-ahead buffer: a bounded queue of typed keys, oldest first. A key typed into a full
// buffer is dropped.
class KeyBuffer {
 public:
  static constexpr std::size_t capacity = 16;

  void type(const Key& key) {
    if (keys_.size() < capacity) keys_.push_back(key);
  }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  Key take() {
    Key k = keys_.front();
    keys_.pop_front();
    return k;
  }
  void clear() { keys_.clear(); }

 private:
  std::deque<Key> keys_;
};
