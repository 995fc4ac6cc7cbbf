#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "console.h"

// Writes every console operation a program calls, one line each, in call order, and lets the
// caller act just before each operation (numbered from 1).
class TracingConsole : public Console {
 public:
  using BeforeOperation = std::function<void(long number)>;
  TracingConsole(Console& inner, std::ostream* out, BeforeOperation before = {});

  void open_screen() override;
  void set_text_colour(int colour) override;
  void print_line(std::string_view text) override;
  void clear_screen() override;
  void fill_box(float x1, float y1, float x2, float y2, Int16 colour) override;
  void beep() override;
  void play_tune(std::string_view notes) override;
  void wait_key() override;
  Key poll_key() override;
  Key read_key() override;
  NumberEntry enter_number(std::string_view prompt) override;
  float random_unit() override;
  void seed_from_clock() override;
  void close_program() override;
  void report_error(const RunTimeError& error, std::string_view program) override;

  // Ends the trace with a last line such as "blocked wait_key" or "limit".
  void finish(std::string_view last_line);

 private:
  template <class Call, class Line>
  auto traced(std::string_view name, Call call, Line line);
  void write(const std::string& line);

  Console& inner_;
  std::ostream* out_;
  BeforeOperation before_;
  long count_ = 0;
};

// Trace formatting: texts in double quotes with code page 437 bytes outside 32-126 and the
// quote and backslash escaped; reals in the shortest form that reads back as the same 32-bit
// value.
std::string quote_text(std::string_view text);
std::string real_text(float value);

// Thrown by a platform when the program waits for a key that nothing will give.
struct Blocked {};
