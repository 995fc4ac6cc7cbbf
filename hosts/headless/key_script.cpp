/*
 * Walks the script from left to right, turning each plain character, doubled brace or {name} into
 * one KeyStroke.
 */
#include "key_script.h"

#include <string>

namespace {
KeyStroke named_key(std::string_view name) {
  for (const NamedKey& named : named_keys) {
    // Keys without a script name are passed over, so {} is refused as unknown instead of matching
    // one of them.
    if (!named.script.empty() && name == named.script) return {named.key()};
  }
  for (const std::string_view modifier : {"shift", "ctrl", "alt"}) {
    if (name == modifier) return {Key{}};  // pressed alone: it types nothing
  }
  throw std::invalid_argument("unknown key name {" + std::string(name) + "} in key script");
}
}  // namespace

std::deque<KeyStroke> parse_key_script(std::string_view script) {
  std::deque<KeyStroke> strokes;
  for (std::size_t at = 0; at < script.size();) {
    if (script[at] != '{') {
      strokes.push_back({Key(1, script[at++])});
    } else if (at + 1 < script.size() && script[at + 1] == '{') {
      strokes.push_back({Key(1, '{')});
      at += 2;
    } else {
      const auto close = script.find('}', at);
      if (close == std::string_view::npos) {
        throw std::invalid_argument("unclosed { in key script");
      }
      // In "a{up}" the brace is at 1 and `close` is 4, so two characters from 2 are the name and
      // reading goes on at 5.
      strokes.push_back(named_key(script.substr(at + 1, close - at - 1)));
      at = close + 1;
    }
  }
  return strokes;
}
