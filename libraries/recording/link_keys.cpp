/*
 * Splits a link's keys by whether they name an operation, grouping successive typed keys that
 * share the same one.
 */
#include "link_keys.h"

LinkKeys keys_of_link(const RunLink& link) {
  LinkKeys k;
  for (const RunKey& key : link.keys) {
    if (!key.before) {
      k.waits.push_back(key.stroke);
    } else if (!k.presses.empty() && k.presses.back().before == *key.before) {
      k.presses.back().strokes.push_back(key.stroke);
    } else {
      k.presses.push_back({*key.before, {key.stroke}});
    }
  }
  return k;
}
