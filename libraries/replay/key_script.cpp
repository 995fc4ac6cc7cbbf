/*
 * Translates between key scripts and keystrokes. Reading takes one stroke at a time off the front
 * of the text, so other readers can use `first_stroke` on keys embedded in a longer format.
 * Writing looks a key up in the same name table, which keeps the two directions in step.
 */
#include "key_script.h"

#include <optional>

namespace {
constexpr std::string_view ctrl_prefix = "ctrl-";

std::optional<KeyStroke> named_key(std::string_view name) {
  for (const ScriptKeyName& named : script_key_names) {
    if (name == named.name) return KeyStroke{named.code.key()};
  }
  for (const std::string_view modifier : {"shift", "ctrl", "alt"}) {
    if (name == modifier) return KeyStroke{Key{}};  // pressed alone: it types nothing
  }
  if (name.size() == ctrl_prefix.size() + 1 && name.starts_with(ctrl_prefix)) {
    const char letter = name.back();
    if (letter >= 'a' && letter <= 'z') return KeyStroke{control_letter(letter)};
  }
  return std::nullopt;
}
}  // namespace

ScriptStroke first_stroke(std::string_view script) {
  if (script.empty()) return {{}, 0, "no key"};
  if (script[0] != '{') return {{Key(1, script[0])}, 1, {}};
  if (script.size() > 1 && script[1] == '{') return {{Key(1, '{')}, 2, {}};
  // The name ends at the first closing brace, which the returned length counts too: {up} takes 4
  // characters.
  const auto close = script.find('}');
  if (close == std::string_view::npos) return {{}, 0, "unclosed { in key script"};
  const auto name = script.substr(1, close - 1);
  if (const auto key = named_key(name)) return {*key, close + 1, {}};
  return {{}, 0, "unknown key name {" + std::string(name) + "} in key script"};
}

std::deque<KeyStroke> parse_key_script(std::string_view script) {
  std::deque<KeyStroke> strokes;
  while (!script.empty()) {
    const ScriptStroke first = first_stroke(script);
    // A length of 0 must stop the loop, as nothing would be removed from the script.
    if (first.length == 0) throw std::invalid_argument(first.fault);
    strokes.push_back(first.stroke);
    script.remove_prefix(first.length);
  }
  return strokes;
}

std::string script_of(const KeyStroke& stroke) {
  const Key& key = stroke.key;
  const auto braced = [](std::string_view name, std::string_view letter = {}) {
    std::string text(1, '{');
    text.append(name).append(letter).push_back('}');
    return text;
  };
  if (key.empty()) return braced("shift");
  // Names are tried before control letters, so a control character that has a name is written by
  // it.
  for (const ScriptKeyName& named : script_key_names) {
    if (key == named.code.key()) return braced(named.name);
  }
  if (key == "{") return "{{";
  if (key.size() == 1 && key[0] >= 1 && key[0] <= 26) {
    // Character 3 becomes 'a' + 3 - 1, which is c, and so {ctrl-c}.
    const char letter = static_cast<char>('a' + key[0] - 1);
    return braced(ctrl_prefix, std::string_view(&letter, 1));
  }
  return key;  // a character, which types itself
}
