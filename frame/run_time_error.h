#pragma once
#include <string>

// A failed arithmetic or array operation in a program. It never returns to the program: the
// console reports it and ends the program.
struct RunTimeError {
  std::string message;
  std::string where;  // the program's operation that was running, "" when none was named
};

[[noreturn]] void run_time_error(const char* message);

// Names the operation of a program that runs while this object lives, so that a run-time error
// report can tell where it happened.
class Operation {
 public:
  explicit Operation(const char* name);
  ~Operation();
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

 private:
  const char* outer_;
};
