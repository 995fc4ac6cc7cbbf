/*
 * Turns a browser's key name into a key, trying the table of named keys first and then single
 * characters, where Ctrl matters only for letters.
 */
#include "dom_keys.h"

namespace {
// The keys that type no text of their own, by their KeyboardEvent.key.
struct DomKey {
  std::string_view name;
  KeyCode code;
};
// F1 to F10 count on from scan::f1, so F10 is f1 + 9; F11 and F12 have constants of their own.
constexpr DomKey dom_keys[] = {
    {"Enter", character_code(enter_key)},     {"Escape", character_code(escape_key)},
    {"Tab", character_code(tab_key)},         {"Backspace", character_code(backspace_key)},
    {"ArrowUp", extended_code(scan::up)},     {"ArrowDown", extended_code(scan::down)},
    {"ArrowLeft", extended_code(scan::left)}, {"ArrowRight", extended_code(scan::right)},
    {"Home", extended_code(scan::home)},      {"End", extended_code(scan::end)},
    {"PageUp", extended_code(scan::page_up)}, {"PageDown", extended_code(scan::page_down)},
    {"Insert", extended_code(scan::insert)},  {"Delete", extended_code(scan::del)},
    {"F1", extended_code(scan::f1)},          {"F2", extended_code(scan::f1 + 1)},
    {"F3", extended_code(scan::f1 + 2)},      {"F4", extended_code(scan::f1 + 3)},
    {"F5", extended_code(scan::f1 + 4)},      {"F6", extended_code(scan::f1 + 5)},
    {"F7", extended_code(scan::f1 + 6)},      {"F8", extended_code(scan::f1 + 7)},
    {"F9", extended_code(scan::f1 + 8)},      {"F10", extended_code(scan::f1 + 9)},
    {"F11", extended_code(scan::f11)},        {"F12", extended_code(scan::f12)},
};
}  // namespace

Key key_of_dom(std::string_view key, bool ctrl) {
  for (const DomKey& named : dom_keys) {
    // Every name here is longer than one character, so the table cannot catch a typed character;
    // Ctrl makes no difference to these keys.
    if (key == named.name) return named.code.key();
  }
  if (key.size() != 1) return {};  // a modifier, a dead key, a character outside ASCII
  const char c = key[0];
  // Ctrl with a digit or sign falls through and types the plain character: Ctrl and 1 give 1.
  if (ctrl && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return control_letter(c);
  if (c >= 32 && c <= 126) return Key(1, c);
  return {};
}
