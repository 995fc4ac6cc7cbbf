#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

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

// The keys that type no text of their own, each once, with its names: in a key script
// ({name}), in the browser's key events (KeyboardEvent.key) and in SDL (SDL_GetKeyName). A key
// with no name somewhere has "" there.
struct NamedKey {
  std::string_view script, dom, sdl;
  char character;  // the key's one character, or 0 for an extended key
  int scan_code;   // an extended key's

  Key key() const { return character != 0 ? Key(1, character) : extended_key(scan_code); }
};

inline constexpr NamedKey named_keys[] = {
    {"enter", "Enter", "Return", enter_key, 0},
    {"", "", "Keypad Enter", enter_key, 0},
    {"esc", "Escape", "Escape", escape_key, 0},
    {"tab", "Tab", "Tab", tab_key, 0},
    {"backspace", "Backspace", "Backspace", backspace_key, 0},
    {"up", "ArrowUp", "Up", 0, scan::up},
    {"down", "ArrowDown", "Down", 0, scan::down},
    {"left", "ArrowLeft", "Left", 0, scan::left},
    {"right", "ArrowRight", "Right", 0, scan::right},
    {"home", "Home", "Home", 0, scan::home},
    {"end", "End", "End", 0, scan::end},
    {"pgup", "PageUp", "PageUp", 0, scan::page_up},
    {"pgdn", "PageDown", "PageDown", 0, scan::page_down},
    {"ins", "Insert", "Insert", 0, scan::insert},
    {"del", "Delete", "Delete", 0, scan::del},
    {"f1", "F1", "F1", 0, scan::f1},
    {"f2", "F2", "F2", 0, scan::f1 + 1},
    {"f3", "F3", "F3", 0, scan::f1 + 2},
    {"f4", "F4", "F4", 0, scan::f1 + 3},
    {"f5", "F5", "F5", 0, scan::f1 + 4},
    {"f6", "F6", "F6", 0, scan::f1 + 5},
    {"f7", "F7", "F7", 0, scan::f1 + 6},
    {"f8", "F8", "F8", 0, scan::f1 + 7},
    {"f9", "F9", "F9", 0, scan::f1 + 8},
    {"f10", "F10", "F10", 0, scan::f1 + 9},
    {"f11", "F11", "F11", 0, scan::f11},
    {"f12", "F12", "F12", 0, scan::f12},
};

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
