#pragma once
#include <windows.h>

#include "platform/keys.h"

// The key of a key going down (WM_KEYDOWN or WM_SYSKEYDOWN, its virtual key and flags) that
// yields no text: control keys, extended keys and Ctrl with a letter, as the SDL window gives
// them. Printable keys arrive as characters (WM_CHAR) instead: for them, and for keys that give
// the programs nothing, the key is empty.
Key key_of_virtual_key(WPARAM virtual_key, LPARAM flags, bool control_down);

// The character of a WM_CHAR that the programs take: printable ASCII only; empty otherwise (the
// control characters that WM_CHAR repeats for Enter, Tab and Ctrl+letter come as keys).
Key key_of_character(WPARAM character);

// Whether the key going down is Alt+Enter, which switches the window to full screen and back and
// is no key of the programs.
bool toggles_full_screen(WPARAM virtual_key, bool alt_down);
