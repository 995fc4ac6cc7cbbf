/*
 * Formats values for trace lines and writes those lines to an output stream that may be null, in
 * which case nothing is written. Ending the program and reporting an error are traced before they
 * are passed to the inner console, so their lines exist even if that call does not return.
 */
#include "trace.h"

#include <charconv>
#include <cmath>

#include "real_chars.h"

std::string quote_text(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    // Unsigned, so that byte 0xe9 gives the digit indexes 14 and 9, written \xe9, and not a
    // negative index.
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
  // Negative zero goes the long way, since the integer would lose its sign; NaN and infinity fail
  // the comparisons and go there too.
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

void TracingConsole::on_end_program() {
  write("end_program");
  if (out_) out_->flush();
  inner_.end_program();
}

void TracingConsole::report_error(const RunTimeError& error, std::string_view program) {
  // Reset only after a normal return: an exception from the inner console leaves "error" for
  // unfinished() to give.
  unfinished_ = "error";
  if (out_) write("error " + quote_text(error.message));
  inner_.report_error(error, program);
  unfinished_ = {};
}
