/*
 * Each override reaches the inner console through next(), which raises the count and runs the
 * callback first. An exception from the callback therefore keeps the operation from the inner
 * console, though its number is already used. The inner console is held by reference and must
 * outlive this one.
 */
#pragma once
#include <functional>

#include "frame/console.h"

// Numbers the console operations a program calls, from 1, and calls back just before each, so
// that a run can type keys or stop at a given operation.
class NumberedConsole : public Console {
 public:
  using BeforeOperation = std::function<void(long number)>;
  NumberedConsole(Console& inner, BeforeOperation before)
      : inner_(inner), before_(std::move(before)) {}

  void open_screen() override { next().open_screen(); }
  void set_text_colour(int colour) override { next().set_text_colour(colour); }
  void print_line(std::string_view text) override { next().print_line(text); }
  void clear_screen() override { next().clear_screen(); }
  void fill_box(float x1, float y1, float x2, float y2, Int16 colour) override {
    next().fill_box(x1, y1, x2, y2, colour);
  }
  void beep() override { next().beep(); }
  void play_tune(std::string_view notes) override { next().play_tune(notes); }
  void wait_key() override { next().wait_key(); }
  // Counts even when no key is there, so a polling loop uses up numbers.
  Key poll_key() override { return next().poll_key(); }
  Key read_key() override { return next().read_key(); }
  NumberEntry prompt_number(std::string_view prompt) override {
    return next().prompt_number(prompt);
  }
  float random_unit() override { return next().random_unit(); }
  void seed_from_clock() override { next().seed_from_clock(); }
  void report_error(const RunTimeError& error, std::string_view program) override {
    next().report_error(error, program);
  }

 protected:
  // The end takes a number too. It goes through the public end_program because a protected member
  // cannot be called on another Console.
  void on_end_program() override { next().end_program(); }

 private:
  Console& next() {
    before_(++count_);
    return inner_;
  }

  Console& inner_;
  BeforeOperation before_;
  long count_ = 0;
};
