#pragma once
#include <deque>
#include <memory>
#include <string>

#include "console.h"
#include "form.h"
#include "int16.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "tune.h"

// The console services of one form over a platform: screen and text layer, keyboard buffer,
// tunes, random source and the run-time error report.
class ConsoleServices : public Console {
 public:
  // `scripted` values are returned by random_unit before the generator's own. While the object
  // lives, 16-bit sums follow the form's rule.
  ConsoleServices(const Form& form, Platform& platform, std::deque<float> scripted = {});

  void open_screen() override;
  void set_text_colour(int colour) override { colour_ = colour; }
  void print_line(std::string_view text) override;
  void clear_screen() override;
  void fill_box(float x1, float y1, float x2, float y2, Int16 colour) override;
  void beep() override;
  void play_tune(std::string_view notes) override;
  void wait_key() override;
  Key poll_key() override;
  Key read_key() override { return next_key(); }
  NumberEntry prompt_number(std::string_view prompt) override;
  float random_unit() override;
  void seed_from_clock() override { generator_->seed(platform_.clock_seed()); }
  void report_error(const RunTimeError& error, std::string_view program) override;

  const Screen& screen() const { return screen_; }

 protected:
  void on_end_program() override { platform_.close(); }

 private:
  void put_text(std::string_view text);
  void new_line();
  Key next_key();
  std::string read_entry();

  const Form& form_;
  const Int16SumRule sums_;
  Platform& platform_;
  KeyBuffer& keys_;
  std::deque<float> scripted_;
  std::unique_ptr<RandomGenerator> generator_;
  TunePlayer tunes_;
  Screen screen_;
  int colour_ = 15;
  int row_ = 1;
  int column_ = 1;
};
