#include "sdl_keys.h"

#include <array>
#include <iterator>
#include <string>

namespace {
// SDL's code of each named key, in the order of named_keys: looked up by name once.
const std::array<SDL_Keycode, std::size(named_keys)>& named_key_codes() {
  static const auto codes = [] {
    std::array<SDL_Keycode, std::size(named_keys)> made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
      made[i] = SDL_GetKeyFromName(std::string(named_keys[i].sdl).c_str());
    }
    return made;
  }();
  return codes;
}
}  // namespace

Key key_of(const SDL_Keysym& k) {
  const auto& codes = named_key_codes();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (k.sym == codes[i]) return named_keys[i].key();
  }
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
