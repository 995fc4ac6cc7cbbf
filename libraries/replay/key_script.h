#pragma once
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/keys.h"

// The keys that type no text of their own, each once, by its name in a script ({name}).
struct ScriptKeyName {
  std::string_view name;
  KeyCode code;
};
inline constexpr ScriptKeyName script_key_names[] = {
    {"enter", character_code(enter_key)},   {"esc", character_code(escape_key)},
    {"tab", character_code(tab_key)},       {"backspace", character_code(backspace_key)},
    {"up", extended_code(scan::up)},        {"down", extended_code(scan::down)},
    {"left", extended_code(scan::left)},    {"right", extended_code(scan::right)},
    {"home", extended_code(scan::home)},    {"end", extended_code(scan::end)},
    {"pgup", extended_code(scan::page_up)}, {"pgdn", extended_code(scan::page_down)},
    {"ins", extended_code(scan::insert)},   {"del", extended_code(scan::del)},
    {"f1", extended_code(scan::f1)},        {"f2", extended_code(scan::f1 + 1)},
    {"f3", extended_code(scan::f1 + 2)},    {"f4", extended_code(scan::f1 + 3)},
    {"f5", extended_code(scan::f1 + 4)},    {"f6", extended_code(scan::f1 + 5)},
    {"f7", extended_code(scan::f1 + 6)},    {"f8", extended_code(scan::f1 + 7)},
    {"f9", extended_code(scan::f1 + 8)},    {"f10", extended_code(scan::f1 + 9)},
    {"f11", extended_code(scan::f11)},      {"f12", extended_code(scan::f12)},
};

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
