#include "dom_keys.h"

Key key_of_dom(std::string_view key, bool ctrl) {
  for (const NamedKey& named : named_keys) {
    if (!named.dom.empty() && key == named.dom) return named.key();
  }
  if (key.size() != 1) return {};  // a modifier, a dead key, a character outside ASCII
  const char c = key[0];
  if (ctrl && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return control_letter(c);
  if (c >= 32 && c <= 126) return Key(1, c);
  return {};
}
