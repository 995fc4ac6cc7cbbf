#pragma once
#include "console.h"

// The end sequences of a stopped or completed growth.
[[noreturn]] void end_after_beep(Console& console);
[[noreturn]] void end_after_key(Console& console);
