#pragma once
#include <SDL.h>

#include "platform/keys.h"

// The key of an SDL key that yields no text: control keys, extended keys and Ctrl with a letter.
// Printable keys arrive as text instead: for them, and for keys of no code, the key is empty.
Key key_of(const SDL_Keysym& k);

// Whether the key going down is Alt+Enter or F11, which switch the window to full screen and back
// and are no keys of the programs.
bool toggles_full_screen(const SDL_KeyboardEvent& key);
