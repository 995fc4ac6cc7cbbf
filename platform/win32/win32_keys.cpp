#include "win32_keys.h"

namespace {
// The keys of the navigation block, which the number pad repeats without its extended flag while
// Num Lock is off: only the block's own keys count, as in the SDL window.
struct NavigationKey {
  WPARAM virtual_key;
  int scan_code;
};
constexpr NavigationKey navigation_keys[] = {
    {VK_UP, scan::up},         {VK_DOWN, scan::down},      {VK_LEFT, scan::left},
    {VK_RIGHT, scan::right},   {VK_HOME, scan::home},      {VK_END, scan::end},
    {VK_PRIOR, scan::page_up}, {VK_NEXT, scan::page_down}, {VK_INSERT, scan::insert},
    {VK_DELETE, scan::del},
};

bool extended(LPARAM flags) {
  return (flags & (1 << 24)) != 0;
}
}  // namespace

Key key_of_virtual_key(WPARAM virtual_key, LPARAM flags, bool control_down) {
  switch (virtual_key) {
    case VK_RETURN:
      return Key(1, enter_key);
    case VK_ESCAPE:
      return Key(1, escape_key);
    case VK_TAB:
      return Key(1, tab_key);
    case VK_BACK:
      return Key(1, backspace_key);
    case VK_F11:
      return extended_key(scan::f11);
    case VK_F12:
      return extended_key(scan::f12);
    default:
      break;
  }
  if (virtual_key >= VK_F1 && virtual_key <= VK_F10) {
    return extended_key(scan::f1 + static_cast<int>(virtual_key - VK_F1));
  }
  for (const NavigationKey& k : navigation_keys) {
    if (virtual_key == k.virtual_key) return extended(flags) ? extended_key(k.scan_code) : Key{};
  }
  if (control_down && virtual_key >= 'A' && virtual_key <= 'Z') {
    return control_letter(static_cast<char>(virtual_key));
  }
  return {};
}

Key key_of_character(WPARAM character) {
  if (character >= 32 && character <= 126) return Key(1, static_cast<char>(character));
  return {};
}

bool toggles_full_screen(WPARAM virtual_key, bool alt_down) {
  return virtual_key == VK_RETURN && alt_down;
}
