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

// A keystroke: a key, or a modifier pressed alone (no key).
struct KeyStroke {
  Key key;  // empty for a modifier alone
  bool operator==(const KeyStroke&) const = default;
};

// PC scan codes of the extended keys.
namespace scan {
inline constexpr int f1 = 59;  // f2..f10 follow in order
inline constexpr int home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79, down = 80,
                     page_down = 81, insert = 82, del = 83, f11 = 133, f12 = 134;
}  // namespace scan

inline constexpr char enter_key = 13, backspace_key = 8, tab_key = 9, escape_key = 27;

// A key as the back ends' tables of key names write it: its one character, or character 0 and
// the scan code of an extended key. Each back end maps its own names or codes of the keys that
// type no text to these (sdl/sdl_keys, web/dom_keys, win32/win32_keys), as the key scripts map
// their names.
struct KeyCode {
  char character = 0;
  int scan_code = 0;

  Key key() const { return character != 0 ? Key(1, character) : extended_key(scan_code); }
};

inline constexpr KeyCode character_code(char character) {
  return {character, 0};
}
inline constexpr KeyCode extended_code(int scan_code) {
  return {0, scan_code};
}

// The key of Ctrl held with a letter (either case): characters 1 to 26.
inline Key control_letter(char letter) {
  return Key(1, static_cast<char>((letter | 0x20) - 'a' + 1));
}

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
