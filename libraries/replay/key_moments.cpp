#include "key_moments.h"

#include <algorithm>

KeyMoments::KeyMoments(const RunLink& replay, std::function<void()> replayed,
                       std::function<void()> changed)
    : replayed_(std::move(replayed)), changed_(std::move(changed)), taken_{replay.name, {}, {}} {
  for (const RunKey& key : replay.keys) {
    if (key.before) {
      typed_.push_back(key);
    } else {
      waits_.push_back(key.stroke);
    }
  }
  // The runner types them by operation, whatever their order in the link.
  std::stable_sort(typed_.begin(), typed_.end(),
                   [](const RunKey& a, const RunKey& b) { return *a.before < *b.before; });
}

void KeyMoments::before_operation(long number, KeyBuffer& buffer) {
  operation_ = number;
  if (typed_.empty() || *typed_.front().before > number) return;
  while (!typed_.empty() && *typed_.front().before <= number) {
    // One that the run went past can only come from a link written by hand: typed now.
    const Key key = typed_.front().stroke.key;
    typed_.pop_front();
    if (key.empty()) continue;
    buffer.type(key);
    typed(key);
  }
  tell_if_replayed();
}

void KeyMoments::take_over() {
  typed_.clear();
  waits_.clear();
  tell_if_replayed();
}

void KeyMoments::take(RunKey key) {
  taken_.keys.push_back(std::move(key));
  if (changed_) changed_();
}

void KeyMoments::seeded(std::uint32_t seed) {
  taken_.seed = seed;
  if (changed_) changed_();
}

void KeyMoments::typed(const Key& key) {
  take({operation_, {key}});
}

void KeyMoments::ended_wait(const Key& key) {
  take({std::nullopt, {key}});
}

// Typed into the buffer within the wait's operation, after its key: the runner types it just
// before the next operation, which finds the buffer as the wait left it.
void KeyMoments::typed_after_wait(const Key& key) {
  take({operation_ + 1, {key}});
}

std::optional<Key> KeyMoments::replayed_wait() {
  if (waits_.empty()) return std::nullopt;
  const Key key = waits_.front().key;
  waits_.pop_front();
  ended_wait(key);
  tell_if_replayed();
  return key;
}

void KeyMoments::tell_if_replayed() {
  if (!replaying() && replayed_) {
    replayed_();
    replayed_ = nullptr;
  }
}
