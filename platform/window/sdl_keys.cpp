#include "sdl_keys.h"

Key key_of(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key(1, enter_key);
    case SDLK_BACKSPACE:
      return Key(1, backspace_key);
    case SDLK_TAB:
      return Key(1, tab_key);
    case SDLK_ESCAPE:
      return Key(1, escape_key);
    case SDLK_UP:
      return extended_key(scan::up);
    case SDLK_DOWN:
      return extended_key(scan::down);
    case SDLK_LEFT:
      return extended_key(scan::left);
    case SDLK_RIGHT:
      return extended_key(scan::right);
    case SDLK_HOME:
      return extended_key(scan::home);
    case SDLK_END:
      return extended_key(scan::end);
    case SDLK_PAGEUP:
      return extended_key(scan::page_up);
    case SDLK_PAGEDOWN:
      return extended_key(scan::page_down);
    case SDLK_INSERT:
      return extended_key(scan::insert);
    case SDLK_DELETE:
      return extended_key(scan::del);
    case SDLK_F11:
      return extended_key(scan::f11);
    case SDLK_F12:
      return extended_key(scan::f12);
    default:
      break;
  }
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) return extended_key(scan::f1 + (k.sym - SDLK_F1));
  if ((k.mod & KMOD_CTRL) && k.sym >= SDLK_a && k.sym <= SDLK_z) {
    return Key(1, static_cast<char>(k.sym - SDLK_a + 1));
  }
  return {};  // printable keys arrive as text
}

bool toggles_full_screen(const SDL_KeyboardEvent& key) {
  return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
         (key.keysym.mod & KMOD_ALT);
}
