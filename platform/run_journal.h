#pragma once
#include <cstdint>
#include <optional>

#include "keys.h"

// What a platform tells of what makes a run what it is, its seed and each key it hands the
// program, for a record that replays it; and where a replay gives the platform the keys that end
// its waits instead of the keyboard.
class RunJournal {
 public:
  virtual ~RunJournal() = default;

  // seed_from_clock took this seed.
  virtual void seeded(std::uint32_t seed) = 0;
  // Typed into the buffer during the operation going on.
  virtual void typed(const Key& key) = 0;
  // Ended a wait for a key (empty: a modifier pressed alone); typed into the buffer too.
  virtual void ended_wait(const Key& key) = 0;
  // Typed along with the key that ended a wait, after it.
  virtual void typed_after_wait(const Key& key) = 0;
  // The key that ends this wait, when a replay has one to give.
  virtual std::optional<Key> replayed_wait() = 0;
};
