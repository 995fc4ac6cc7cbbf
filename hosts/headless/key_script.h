#pragma once
#include <deque>
#include <stdexcept>
#include <string_view>

#include "platform/memory/headless_platform.h"

// Reads a key script: each character types itself; {enter} {esc} {tab} {backspace} {up} {down}
// {left} {right} {home} {end} {pgup} {pgdn} {ins} {del} {f1}..{f12} name keys; {shift} {ctrl}
// {alt} press a modifier alone; {{ types {. Throws std::invalid_argument on anything else.
std::deque<KeyStroke> parse_key_script(std::string_view script);
