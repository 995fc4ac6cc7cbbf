/*
 * Turns SDL key presses into the programs' keys: the named keys first, then Ctrl with a letter,
 * and an empty key otherwise.
 */
#include "sdl_keys.h"

#include <string>

Key key_of(const SDL_Keysym& k) {
  for (const NamedKey& named : named_keys) {
    if (k.sym == SDL_GetKeyFromName(std::string(named.sdl).c_str())) return named.key();
  }
  if ((k.mod & KMOD_CTRL) && k.sym >= SDLK_a && k.sym <= SDLK_z) {
    return control_letter(static_cast<char>(k.sym));
  }
  return {};  // printable keys arrive as text
}

bool toggles_full_screen(const SDL_KeyboardEvent& key) {
  // Either Enter key counts, with either Alt held.
  return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
         (key.keysym.mod & KMOD_ALT);
}
