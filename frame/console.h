#pragma once
#include <string>
#include <string_view>

#include "int16.h"
#include "platform/keys.h"
#include "platform/program_end.h"
#include "run_time_error.h"

// What prompt_number returns: the value of the accepted entry, and its text as typed.
struct NumberEntry {
  std::string text;
  float value;
};

// The console services: everything through which a program reaches screen, keyboard, speaker,
// clock and random source. The window, the in-memory screen and the trace all serve this list.
class Console {
 public:
  virtual ~Console() = default;

  virtual void open_screen() = 0;
  virtual void set_text_colour(int colour) = 0;
  virtual void print_line(std::string_view text) = 0;
  virtual void clear_screen() = 0;
  virtual void fill_box(float x1, float y1, float x2, float y2, Int16 colour) = 0;
  virtual void beep() = 0;
  virtual void play_tune(std::string_view notes) = 0;
  virtual void wait_key() = 0;
  virtual Key poll_key() = 0;
  virtual Key read_key() = 0;
  virtual NumberEntry prompt_number(std::string_view prompt) = 0;
  virtual float random_unit() = 0;
  virtual void seed_from_clock() = 0;
  // Stops any sound, gives the display back and ends the program by throwing ProgramEnd.
  [[noreturn]] void end_program() {
    on_end_program();
    throw ProgramEnd{};
  }

  // The run-time error report of `program`; returns once its key is pressed.
  virtual void report_error(const RunTimeError& error, std::string_view program) = 0;

 protected:
  // What end_program does before the program ends.
  virtual void on_end_program() = 0;
};
