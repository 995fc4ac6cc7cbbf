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

  CONSOLE_OPERATIONS(CONSOLE_OVERRIDE)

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
