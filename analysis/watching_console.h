/*
 * Wraps one console in another so that a run can be observed without the program knowing. Calls go
 * straight through to `inner_`, and three of them, the box fill, the key poll and the number
 * prompt, also tell the watch. The watch hears of them after the inner call returns, so a call
 * that ends in an exception is not reported. Both objects are held by reference and must outlive
 * this one.
 */
#pragma once
#include "analysis/growth_watch.h"
#include "frame/console.h"

// Passes every operation on to `inner` and shows the watch what was drawn, once it was.
class WatchingConsole : public Console {
 public:
  WatchingConsole(Console& inner, GrowthWatch& watch) : inner_(inner), watch_(watch) {}

  void open_screen() override { inner_.open_screen(); }
  void set_text_colour(int colour) override { inner_.set_text_colour(colour); }
  void print_line(std::string_view text) override { inner_.print_line(text); }
  void clear_screen() override { inner_.clear_screen(); }
  void fill_box(float x1, float y1, float x2, float y2, Int16 colour) override {
    inner_.fill_box(x1, y1, x2, y2, colour);
    // The corners go on as the program gave them, neither rounded nor clipped.
    watch_.box(x1, y1, x2, y2, colour.value());
  }
  void beep() override { inner_.beep(); }
  void play_tune(std::string_view notes) override { inner_.play_tune(notes); }
  void wait_key() override { inner_.wait_key(); }
  Key poll_key() override {
    Key key = inner_.poll_key();
    // Told of every poll that returns, whether or not a key was waiting.
    watch_.key_polled();
    return key;
  }
  Key read_key() override { return inner_.read_key(); }
  NumberEntry prompt_number(std::string_view prompt) override {
    NumberEntry entry = inner_.prompt_number(prompt);
    watch_.size_entered(entry.value);
    return entry;
  }
  float random_unit() override { return inner_.random_unit(); }
  void seed_from_clock() override { inner_.seed_from_clock(); }
  void report_error(const RunTimeError& error, std::string_view program) override {
    inner_.report_error(error, program);
  }

 protected:
  void on_end_program() override { inner_.end_program(); }

 private:
  Console& inner_;
  GrowthWatch& watch_;
};
