#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/run_journal.h"
#include "run_link.h"

// The keys of a run with the moments the program took them: those that a link replays, typed
// before their operations and given to the waits in turn as the runner gives them, and those
// taken so far, replayed ones included, with the run's seed: a link that replays it in turn.
class KeyMoments : public RunJournal {
 public:
  // `replayed` is called once nothing is left to replay, `changed` each time the run's link
  // changes.
  KeyMoments(const RunLink& replay, std::function<void()> replayed, std::function<void()> changed);

  // Just before operation `number` (from 1): types into `buffer` the replayed keys due then.
  void before_operation(long number, KeyBuffer& buffer);
  bool replaying() const { return !typed_.empty() || !waits_.empty(); }
  // The visitor goes on: what is left to replay is dropped.
  void take_over();
  // The link to the run so far: its seed and the keys taken.
  const RunLink& link() const { return taken_; }

  void seeded(std::uint32_t seed) override;
  void typed(const Key& key) override;
  void ended_wait(const Key& key) override;
  void typed_after_wait(const Key& key) override;
  std::optional<Key> replayed_wait() override;

 private:
  void tell_if_replayed();
  void take(RunKey key);

  std::deque<RunKey> typed_;     // to replay, by operation
  std::deque<KeyStroke> waits_;  // to replay, in turn
  std::function<void()> replayed_, changed_;
  long operation_ = 0;  // the operation going on
  RunLink taken_;
};
