#include "dom_keys.h"

#include <charconv>
#include <utility>

namespace {
constexpr std::pair<std::string_view, int> extended_keys[] = {
    {"ArrowUp", scan::up},     {"ArrowDown", scan::down},
    {"ArrowLeft", scan::left}, {"ArrowRight", scan::right},
    {"Home", scan::home},      {"End", scan::end},
    {"PageUp", scan::page_up}, {"PageDown", scan::page_down},
    {"Insert", scan::insert},  {"Delete", scan::del},
    {"F11", scan::f11},        {"F12", scan::f12},
};

constexpr std::pair<std::string_view, char> control_keys[] = {
    {"Enter", enter_key}, {"Backspace", backspace_key}, {"Tab", tab_key}, {"Escape", escape_key}};
}  // namespace

Key key_of_dom(std::string_view key, bool ctrl) {
  for (const auto& [name, code] : extended_keys) {
    if (key == name) return extended_key(code);
  }
  for (const auto& [name, code] : control_keys) {
    if (key == name) return Key(1, code);
  }
  int f = 0;  // F1 to F10
  if (key.size() > 1 && key[0] == 'F' &&
      std::from_chars(key.data() + 1, key.data() + key.size(), f).ptr == key.data() + key.size() &&
      f >= 1 && f <= 10) {
    return extended_key(scan::f1 + f - 1);
  }
  if (key.size() != 1) return {};  // a modifier, a dead key, a character outside ASCII
  const char c = key[0];
  if (ctrl && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
    return Key(1, static_cast<char>((c | 0x20) - 'a' + 1));
  }
  if (c >= 32 && c <= 126) return Key(1, c);
  return {};
}
