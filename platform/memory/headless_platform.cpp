/*
 * Feeds scripted keystrokes to the type-ahead buffer; a modifier alone ends a wait but types
 * nothing.
 */
#include "headless_platform.h"

void HeadlessPlatform::type(const std::deque<KeyStroke>& strokes) {
  for (const KeyStroke& s : strokes) {
    if (!s.key.empty()) keys_.type(s.key);
  }
}

void HeadlessPlatform::await_key_down() {
  if (script_.empty()) throw Blocked{};
  const KeyStroke next = script_.front();
  script_.pop_front();
  if (!next.key.empty()) keys_.type(next.key);
}
