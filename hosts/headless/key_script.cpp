#include "key_script.h"

#include <string>
#include <utility>

namespace {
KeyStroke named_key(std::string_view name) {
  static const std::pair<std::string_view, KeyStroke> names[] = {
      {"enter", {Key(1, enter_key)}},
      {"esc", {Key(1, escape_key)}},
      {"tab", {Key(1, tab_key)}},
      {"backspace", {Key(1, backspace_key)}},
      {"up", {extended_key(scan::up)}},
      {"down", {extended_key(scan::down)}},
      {"left", {extended_key(scan::left)}},
      {"right", {extended_key(scan::right)}},
      {"home", {extended_key(scan::home)}},
      {"end", {extended_key(scan::end)}},
      {"pgup", {extended_key(scan::page_up)}},
      {"pgdn", {extended_key(scan::page_down)}},
      {"ins", {extended_key(scan::insert)}},
      {"del", {extended_key(scan::del)}},
      {"f11", {extended_key(scan::f11)}},
      {"f12", {extended_key(scan::f12)}},
      {"shift", {Key{}}},
      {"ctrl", {Key{}}},
      {"alt", {Key{}}},
  };
  for (const auto& [n, stroke] : names) {
    if (n == name) return stroke;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    const std::string digits(name.substr(1));
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0') {
      const int n = std::stoi(digits);
      if (n >= 1 && n <= 10) return {extended_key(scan::f1 + n - 1)};
    }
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
      strokes.push_back(named_key(script.substr(at + 1, close - at - 1)));
      at = close + 1;
    }
  }
  return strokes;
}
