/*
 * Forwards console operations to an inner console and tells a growth watch of the boxes, key polls
 * and number prompts, from whose order it reads the growth.
 */
#pragma once
#include <string_view>

#include "frame/passing_console.h"
#include "libraries/analysis/growth_watch.h"

// Passes every operation on to `inner` and shows the watch what was drawn, once it was.
class WatchingConsole : public PassingConsole<WatchingConsole> {
 public:
  WatchingConsole(Console& inner, GrowthWatch& watch) : PassingConsole(inner), watch_(watch) {}

  template <class Call, class Arguments>
  auto around(std::string_view, Call call, const Arguments&) {
    return call();
  }

  void fill_box(float x1, float y1, float x2, float y2, Int16 colour) override {
    inner_.fill_box(x1, y1, x2, y2, colour);
    watch_.box(x1, y1, x2, y2, colour.value());
  }
  Key poll_key() override {
    Key key = inner_.poll_key();
    watch_.key_polled();
    return key;
  }
  NumberEntry prompt_number(std::string_view prompt) override {
    // Closes the growth run before, so that the size entered below starts a new one.
    watch_.size_asked();
    NumberEntry entry = inner_.prompt_number(prompt);
    watch_.size_entered(entry.value);
    return entry;
  }

 protected:
  void on_end_program() override { inner_.end_program(); }

 private:
  // Held by reference, so the watch must outlive this console.
  GrowthWatch& watch_;
};
