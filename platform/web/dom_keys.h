#pragma once
#include <string_view>

#include "platform/keys.h"

// The key that a browser's key-down event types, from the event's `key` (the character it
// produces, or the name of a key that produces none) and whether Ctrl is held: the same keys
// and codes as the window's. Empty for a modifier alone and for keys the programs do not know.
Key key_of_dom(std::string_view key, bool ctrl);
