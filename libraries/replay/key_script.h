#pragma once
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/keys.h"

// Reads a key script: each character types itself; {enter} {esc} {tab} {backspace} {up} {down}
// {left} {right} {home} {end} {pgup} {pgdn} {ins} {del} {f1}..{f12} name keys; {ctrl-a} to
// {ctrl-z} type a letter with Ctrl held; {shift} {ctrl} {alt} press a modifier alone; {{ types {.
// Throws std::invalid_argument on anything else.
std::deque<KeyStroke> parse_key_script(std::string_view script);

// The keystroke that a script starts with, and how many of its characters it takes; with none
// (`length` 0), why not.
struct ScriptStroke {
  KeyStroke stroke;
  std::size_t length = 0;
  std::string fault;
};
ScriptStroke first_stroke(std::string_view script);

// The script of one keystroke, as parse_key_script reads it back.
std::string script_of(const KeyStroke& stroke);
