/*
 * Translates SDL key events into the programs' keys: the table is searched first, then Ctrl with a
 * letter is tried, and what is left gives an empty key. The full-screen test is a separate
 * question about the same events. F11 and Enter are in the table as well, so key_of alone does not
 * tell a switch from a key.
 */
#include "sdl_keys.h"

namespace {
// The keys that type no text of their own, by their SDL key code: the number pad's Enter too.
struct SdlKey {
  SDL_Keycode sym;
  KeyCode code;
};
constexpr SdlKey sdl_keys[] = {
    {SDLK_RETURN, character_code(enter_key)},
    {SDLK_KP_ENTER, character_code(enter_key)},
    {SDLK_ESCAPE, character_code(escape_key)},
    {SDLK_TAB, character_code(tab_key)},
    {SDLK_BACKSPACE, character_code(backspace_key)},
    {SDLK_UP, extended_code(scan::up)},
    {SDLK_DOWN, extended_code(scan::down)},
    {SDLK_LEFT, extended_code(scan::left)},
    {SDLK_RIGHT, extended_code(scan::right)},
    {SDLK_HOME, extended_code(scan::home)},
    {SDLK_END, extended_code(scan::end)},
    {SDLK_PAGEUP, extended_code(scan::page_up)},
    {SDLK_PAGEDOWN, extended_code(scan::page_down)},
    {SDLK_INSERT, extended_code(scan::insert)},
    {SDLK_DELETE, extended_code(scan::del)},
    {SDLK_F1, extended_code(scan::f1)},
    {SDLK_F2, extended_code(scan::f1 + 1)},
    {SDLK_F3, extended_code(scan::f1 + 2)},
    {SDLK_F4, extended_code(scan::f1 + 3)},
    {SDLK_F5, extended_code(scan::f1 + 4)},
    {SDLK_F6, extended_code(scan::f1 + 5)},
    {SDLK_F7, extended_code(scan::f1 + 6)},
    {SDLK_F8, extended_code(scan::f1 + 7)},
    {SDLK_F9, extended_code(scan::f1 + 8)},
    {SDLK_F10, extended_code(scan::f1 + 9)},
    {SDLK_F11, extended_code(scan::f11)},
    {SDLK_F12, extended_code(scan::f12)},
};
}  // namespace

Key key_of(const SDL_Keysym& k) {
  // Modifiers are not looked at here: Ctrl+Enter gives the same key as Enter.
  for (const SdlKey& named : sdl_keys) {
    if (k.sym == named.sym) return named.code.key();
  }
  // SDL's letter codes are lower-case ASCII, with or without Shift, so Ctrl+C becomes 99 - 97 + 1
  // = character 3.
  if ((k.mod & KMOD_CTRL) && k.sym >= SDLK_a && k.sym <= SDLK_z) {
    return control_letter(static_cast<char>(k.sym));
  }
  return {};  // printable keys arrive as text
}

bool toggles_full_screen(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == SDLK_F11) return true;  // the desktop's own full-screen key
  return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
         (key.keysym.mod & KMOD_ALT);
}
