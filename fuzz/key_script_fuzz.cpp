// A key script for the headless runner: any bytes. It is refused with a reason, or every
// keystroke is a modifier alone, one character or an extended key; text without braces types
// one key a character.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "libraries/replay/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  try {
    const auto strokes = parse_key_script(script);
    for (const KeyStroke& s : strokes) {
      const bool extended = s.key.size() == 2 && s.key[0] == '\0';
      if (s.key.size() > 1 && !extended) std::abort();
    }
    if (script.find('{') == std::string_view::npos && strokes.size() != size) std::abort();
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
