#pragma once
#include <functional>
#include <string_view>

#include "frame/passing_console.h"

// Numbers the console operations a program calls, from 1, and calls back just before each, so
// that a run can type keys or stop at a given operation.
class NumberedConsole : public PassingConsole<NumberedConsole> {
 public:
  using BeforeOperation = std::function<void(long number)>;
  NumberedConsole(Console& inner, BeforeOperation before)
      : PassingConsole(inner), before_(std::move(before)) {}

  template <class Call, class Arguments>
  auto around(std::string_view, Call call, const Arguments&) {
    before_(++count_);
    return call();
  }

 protected:
  void on_end_program() override {
    before_(++count_);
    inner_.end_program();
  }

 private:
  BeforeOperation before_;
  long count_ = 0;
};
