#pragma once
#include <tuple>

#include "frame/console.h"

// A console that passes every operation on to another. `Derived` is called about each as
// around(name, call, arguments): it runs call() and returns what call() returns, and may look
// at the operation's name and its arguments (a tuple of references).
template <class Derived>
class PassingConsole : public Console {
 public:
  explicit PassingConsole(Console& inner) : inner_(inner) {}

#define CONSOLE_PASS_ON(result, name, parameters, arguments)      \
  result name parameters override {                               \
    return static_cast<Derived*>(this)->around(                   \
        #name, [&]() -> result { return inner_.name arguments; }, \
        std::forward_as_tuple arguments);                         \
  }
  CONSOLE_OPERATIONS(CONSOLE_PASS_ON)
#undef CONSOLE_PASS_ON

 protected:
  Console& inner_;
};
