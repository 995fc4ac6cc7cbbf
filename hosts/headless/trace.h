#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "frame/passing_console.h"

// Writes every console operation a program calls, one line each, in call order: its name, its
// arguments and its result.
class TracingConsole : public PassingConsole<TracingConsole> {
 public:
  TracingConsole(Console& inner, std::ostream* out) : PassingConsole(inner), out_(out) {}

  template <class Call, class Arguments>
  auto around(std::string_view name, Call call, const Arguments& arguments);
  // The error line comes before the report, which waits for a key and may block.
  void report_error(const RunTimeError& error, std::string_view program) override;

  // Ends the trace with a last line such as "blocked wait_key" or "limit".
  void finish(std::string_view last_line);
  // The operation that was left by an exception ("wait_key" when a wait could not be served),
  // or "" when none was.
  std::string_view unfinished() const { return unfinished_; }

 protected:
  void on_end_program() override;

 private:
  void write(const std::string& line);

  std::ostream* out_;
  std::string_view unfinished_;
};

// Trace formatting: texts in double quotes with code page 437 bytes outside 32-126 and the
// quote and backslash escaped; reals in the shortest form that reads back as the same 32-bit
// value.
std::string quote_text(std::string_view text);
std::string real_text(float value);

// The text of an argument or a result in a trace line.
inline std::string trace_text(int value) {
  return std::to_string(value);
}
inline std::string trace_text(float value) {
  return real_text(value);
}
inline std::string trace_text(Int16 value) {
  return std::to_string(value.value());
}
inline std::string trace_text(std::string_view text) {
  return quote_text(text);
}
inline std::string trace_text(const NumberEntry& entry) {
  return quote_text(entry.text) + ' ' + real_text(entry.value);
}
inline std::string trace_text(const RunTimeError& error) {
  return quote_text(error.message);
}

// Runs one operation and, when the trace is written, writes its line: the name, then each
// argument and the result. While it runs, it is the unfinished operation.
template <class Call, class Arguments>
auto TracingConsole::around(std::string_view name, Call call, const Arguments& arguments) {
  const auto line = [&](auto... result) {
    std::string text(name);
    std::apply([&](const auto&... argument) { ((text += ' ', text += trace_text(argument)), ...); },
               arguments);
    ((text += ' ', text += trace_text(result)), ...);
    return text;
  };
  unfinished_ = name;
  if constexpr (std::is_void_v<decltype(call())>) {
    call();
    unfinished_ = {};
    if (out_) write(line());
  } else {
    auto result = call();
    unfinished_ = {};
    if (out_) write(line(result));
    return result;
  }
}
