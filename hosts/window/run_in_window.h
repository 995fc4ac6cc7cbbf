#pragma once
#include "libraries/catalog/catalog.h"
#include "platform/window_icon.h"

// Runs an executable in a window known by `identity` (titled with the executable's name).
// Returns the exit status: 0 when the program ends, 1 (with one line on stderr) when no window
// can be opened.
int run_in_window(const Executable& executable, const WindowIdentity& identity);
