#pragma once
#include <ostream>
#include <string>
#include <string_view>

#include "frame/console.h"

// Writes every console operation a program calls, one line each, in call order.
class TracingConsole : public Console {
 public:
  TracingConsole(Console& inner, std::ostream* out) : inner_(inner), out_(out) {}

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
  NumberEntry prompt_number(std::string_view prompt) override;
  float random_unit() override;
  void seed_from_clock() override;
  void report_error(const RunTimeError& error, std::string_view program) override;

  // Ends the trace with a last line such as "blocked wait_key" or "limit".
  void finish(std::string_view last_line);
  // The operation that was left by an exception ("wait_key" when a wait could not be served),
  // or "" when none was.
  std::string_view unfinished() const { return unfinished_; }

 protected:
  void on_end_program() override;

 private:
  template <class Call, class Line>
  auto traced(std::string_view name, Call call, Line line);
  void write(const std::string& line);

  Console& inner_;
  std::ostream* out_;
  std::string_view unfinished_;
};

// Trace formatting: texts in double quotes with code page 437 bytes outside 32-126 and the
// quote and backslash escaped; reals in the shortest form that reads back as the same 32-bit
// value.
std::string quote_text(std::string_view text);
std::string real_text(float value);
