#include "console_services.h"

#include <cmath>

#include "number_entry.h"
#include "rounding.h"

namespace {
constexpr int last_scrolled_row = text_rows - 1;  // row 30 is never scrolled
constexpr double discard_keys_after = 0.5;        // seconds, in the error report
}  // namespace

ConsoleServices::ConsoleServices(const Form& form, Platform& platform, std::deque<float> scripted)
    : form_(form),
      sums_(form.int16_sums_wrap),
      platform_(platform),
      keys_(platform.keys()),
      scripted_(std::move(scripted)),
      generator_(form.make_generator()),
      tunes_(form.notes) {}

void ConsoleServices::open_screen() {
  screen_.clear();
  colour_ = 15;
  row_ = column_ = 1;
  platform_.changed(screen_);
}

void ConsoleServices::put_text(std::string_view text) {
  for (const char c : text) {
    if (column_ > text_columns) new_line();
    screen_.draw_char(row_, column_++, static_cast<std::uint8_t>(c), colour_);
  }
}

void ConsoleServices::new_line() {
  column_ = 1;
  if (row_ == last_scrolled_row) {
    screen_.scroll_text_rows(1, last_scrolled_row);
  } else if (row_ < text_rows) {
    ++row_;
  }
}

void ConsoleServices::set_text_colour(int colour) {
  colour_ = colour;
}

void ConsoleServices::print_line(std::string_view text) {
  put_text(text);
  new_line();
  platform_.changed(screen_);
}

void ConsoleServices::clear_screen() {
  screen_.clear();
  row_ = column_ = 1;
  platform_.changed(screen_);
}

void ConsoleServices::fill_box(float x1, float y1, float x2, float y2, Int16 colour) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  const long from_x = pixel_of(x1), from_y = pixel_of(y1), to_x = pixel_of(x2), to_y = pixel_of(y2);
  const int drawn = colour == -1 ? colour_ : form_.box_colour(colour);
  const long area = screen_.fill(from_x, from_y, to_x, to_y, drawn);
  platform_.drawn(area);
  platform_.changed(screen_);
}

void ConsoleServices::beep() {
  platform_.show_now(screen_);
  platform_.sound(std::span(&bell, 1));
}

void ConsoleServices::play_tune(std::string_view notes) {
  const std::vector<Tone> tones = tunes_.tones(notes);
  platform_.show_now(screen_);
  platform_.sound(tones);
}

void ConsoleServices::wait_key() {
  platform_.take_typed_keys();
  platform_.show_now(screen_);
  platform_.await_key_down();
}

Key ConsoleServices::poll_key() {
  platform_.take_typed_keys();
  return keys_.empty() ? Key{} : keys_.take();
}

Key ConsoleServices::next_key() {
  platform_.take_typed_keys();
  if (keys_.empty()) platform_.show_now(screen_);
  while (keys_.empty()) platform_.await_key_down();
  return keys_.take();
}

Key ConsoleServices::read_key() {
  return next_key();
}

std::string ConsoleServices::read_entry() {
  std::string entry;
  for (;;) {
    const Key key = next_key();
    if (key.size() != 1) continue;  // extended keys do not edit
    const char c = key[0];
    if (c == enter_key) return entry;
    if (c == backspace_key && !entry.empty()) {
      entry.pop_back();
      screen_.draw_char(row_, --column_, ' ', colour_);
    } else if (c >= 32 && c <= 126 && column_ <= text_columns) {
      entry += c;
      put_text(std::string_view(&c, 1));
    }
    platform_.changed(screen_);
  }
}

NumberEntry ConsoleServices::prompt_number(std::string_view prompt) {
  for (;;) {
    put_text(prompt);
    std::string entry = read_entry();
    new_line();
    if (const auto value = parse_number_entry(entry)) return {std::move(entry), *value};
    print_line("Redo from start");
  }
}

float ConsoleServices::random_unit() {
  if (scripted_.empty()) return generator_->next();
  const float v = scripted_.front();
  scripted_.pop_front();
  return v;
}

void ConsoleServices::seed_from_clock() {
  generator_->seed(platform_.clock_seed());
}

void ConsoleServices::report_error(const RunTimeError& error, std::string_view program) {
  if (column_ != 1) new_line();
  print_line(error.message);
  std::string where = "in " + std::string(program);
  if (!error.where.empty()) where += ", " + error.where;
  print_line(where);
  print_line("Hit any key to return to system");
  platform_.show_now(screen_);
  platform_.pause(discard_keys_after);
  platform_.take_typed_keys();
  keys_.clear();
  platform_.await_key_down();
}
