#include "trace.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "real_chars.h"

std::string quote_text(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b >= 32 && b <= 126) {
      out += c;
    } else {
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out + '"';
}

std::string real_text(float value) {
  char buffer[32];
  // The shortest form of a whole number from 0 to 99999 is its digits, which come many times
  // quicker from the integer; most coordinates in a trace are such numbers.
  const bool plain_whole = !std::signbit(value) && value < 1e5f && value == std::floor(value);
  const auto result = plain_whole
                          ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<int>(value))
                          : real_to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void TracingConsole::write(const std::string& line) {
  if (out_) out_->write(line.data(), static_cast<std::streamsize>(line.size())).put('\n');
}

void TracingConsole::finish(std::string_view last_line) {
  write(std::string(last_line));
  if (out_) out_->flush();
}

// Runs one operation: `call` performs it, and `line` makes its trace line (from its result, if
// it has one) only when the trace is written; with no `line` the call writes its own.
template <class Call, class Line>
auto TracingConsole::traced(std::string_view name, Call call, Line line) {
  unfinished_ = name;
  if constexpr (std::is_null_pointer_v<Line>) {
    call();  // writes its own line
    unfinished_ = {};
  } else if constexpr (std::is_void_v<decltype(call())>) {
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

void TracingConsole::open_screen() {
  traced(
      "open_screen", [&] { inner_.open_screen(); }, [] { return "open_screen"; });
}

void TracingConsole::set_text_colour(int colour) {
  traced(
      "set_text_colour", [&] { inner_.set_text_colour(colour); },
      [&] { return "set_text_colour " + std::to_string(colour); });
}

void TracingConsole::print_line(std::string_view text) {
  traced(
      "print_line", [&] { inner_.print_line(text); },
      [&] { return "print_line " + quote_text(text); });
}

void TracingConsole::clear_screen() {
  traced(
      "clear_screen", [&] { inner_.clear_screen(); }, [] { return "clear_screen"; });
}

void TracingConsole::fill_box(float x1, float y1, float x2, float y2, Int16 colour) {
  traced(
      "fill_box", [&] { inner_.fill_box(x1, y1, x2, y2, colour); },
      [&] {
        return "fill_box " + real_text(x1) + ' ' + real_text(y1) + ' ' + real_text(x2) + ' ' +
               real_text(y2) + ' ' + std::to_string(colour.value());
      });
}

void TracingConsole::beep() {
  traced(
      "beep", [&] { inner_.beep(); }, [] { return "beep"; });
}

void TracingConsole::play_tune(std::string_view notes) {
  traced(
      "play_tune", [&] { inner_.play_tune(notes); },
      [&] { return "play_tune " + quote_text(notes); });
}

void TracingConsole::wait_key() {
  traced(
      "wait_key", [&] { inner_.wait_key(); }, [] { return "wait_key"; });
}

Key TracingConsole::poll_key() {
  return traced(
      "poll_key", [&] { return inner_.poll_key(); },
      [](const Key& key) { return "poll_key " + quote_text(key); });
}

Key TracingConsole::read_key() {
  return traced(
      "read_key", [&] { return inner_.read_key(); },
      [](const Key& key) { return "read_key " + quote_text(key); });
}

NumberEntry TracingConsole::prompt_number(std::string_view prompt) {
  return traced(
      "prompt_number", [&] { return inner_.prompt_number(prompt); },
      [&](const NumberEntry& entry) {
        return "prompt_number " + quote_text(prompt) + ' ' + quote_text(entry.text) + ' ' +
               real_text(entry.value);
      });
}

float TracingConsole::random_unit() {
  return traced(
      "random_unit", [&] { return inner_.random_unit(); },
      [](float v) { return "random_unit " + real_text(v); });
}

void TracingConsole::seed_from_clock() {
  traced(
      "seed_from_clock", [&] { inner_.seed_from_clock(); }, [] { return "seed_from_clock"; });
}

void TracingConsole::on_end_program() {
  traced(
      "end_program", [] {}, [] { return "end_program"; });
  if (out_) out_->flush();
  inner_.end_program();
}

// The error line comes before the report, which waits for a key and may block.
void TracingConsole::report_error(const RunTimeError& error, std::string_view program) {
  traced(
      "error",
      [&] {
        if (out_) write("error " + quote_text(error.message));
        inner_.report_error(error, program);
      },
      nullptr);
}
