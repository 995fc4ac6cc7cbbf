/*
 * Copies a link's run into options, joining neighbouring keys due before the same operation into
 * one press.
 */
#include "link_options.h"

HeadlessOptions options_of_link(const RunLink& link) {
  HeadlessOptions o;
  o.name = link.name;
  o.seed = link.seed.value_or(0);
  for (const RunKey& key : link.keys) {
    if (!key.before) {
      o.keys.push_back(key.stroke);
    } else if (!o.presses.empty() && o.presses.back().before == *key.before) {
      // Keys before 5, 5 and 7 make two presses.
      o.presses.back().strokes.push_back(key.stroke);
    } else {
      o.presses.push_back({*key.before, {key.stroke}});
    }
  }
  return o;
}
