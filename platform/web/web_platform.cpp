#include "web_platform.h"

#include <string_view>

#include "dom_keys.h"
#include "platform/clock_seed.h"

// The page's side, in the JS library files beside this one (run.js, clock.js, canvas.js, ...).
// The functions that wait suspend the program.
extern "C" {
void web_open(const std::uint32_t* colours, int width, int height, int columns, int rows);
double web_now();
double web_page_now();
void web_changed(const std::uint8_t* pixels, const std::uint8_t* text);
void web_put(const std::uint8_t* rgba, int left, int top, int right, int bottom);
void web_show_now(const std::uint8_t* pixels, const std::uint8_t* text);
int web_take_key(char* event, int size);
void web_await_key_down();
void web_wait_replayed();
void web_sleep(double milliseconds, double late_milliseconds);
void web_yield();
void web_sound(const Tone* tones, int count);
double web_fixed_seed();
void web_seeded(double seed);
void web_close();
}

namespace {

// How long the program may run before the browser gets a turn to show a frame and take events,
// on the page's clock: the browser's turns come as often at every speed.
constexpr double longest_turn_ms = 15;
constexpr int checks_between_clock_reads = 64;

static_assert(sizeof(Tone) == 2 * sizeof(double), "sound.js reads tones as two doubles");
}  // namespace

// The run's clock, which runs at the page's speed and stands still while the page is hidden or
// the run paused: a run paused so goes on at the same pace, neither skipping nor rushing what it
// missed.
WebPlatform::Clock::time_point WebPlatform::now() {
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double, std::milli>(web_now())));
}

WebPlatform::WebPlatform(bool paced) : last_turn_ms_(web_page_now()) {
  if (paced) start_pace(now());
  web_open(picture_.colours().data(), screen_width, screen_height, text_columns, text_rows);
}

WebPlatform::~WebPlatform() {
  close();
}

void WebPlatform::close() {
  if (!open_) return;
  open_ = false;
  web_close();
}

void WebPlatform::give_browser_a_turn_when_due() {
  // The clock costs more than a small box: read it only at every so many checks.
  if (--checks_until_clock_ > 0) return;
  checks_until_clock_ = checks_between_clock_reads;
  if (web_page_now() - last_turn_ms_ < longest_turn_ms) return;
  tell_drawn();
  web_yield();
  had_turn();
}

void WebPlatform::had_turn() {
  last_turn_ms_ = web_page_now();
  frame_asked_ = false;
}

void WebPlatform::take_typed_keys() {
  give_browser_a_turn_when_due();
  take_events(false);
}

void WebPlatform::take_events(bool wait) {
  char event[64];  // a flag for Ctrl, then the event's key
  for (bool first = true; web_take_key(event, sizeof event) > 0; first = false) {
    const Key key = key_of_dom(std::string_view(event + 1), event[0] == '^');
    if (!key.empty()) keys_.type(key);
    if (!journal_) continue;
    if (wait && first) {
      journal_->ended_wait(key);
    } else if (!key.empty()) {
      if (wait) {
        journal_->typed_after_wait(key);
      } else {
        journal_->typed(key);
      }
    }
  }
}

void WebPlatform::await_key_down() {
  tell_drawn();
  if (journal_) {
    if (const auto replayed = journal_->replayed_wait()) {
      if (!replayed->empty()) keys_.type(*replayed);
      web_wait_replayed();
      return;
    }
  }
  web_await_key_down();
  had_turn();
  take_events(true);
}

// What changed in the rows drawn since the page last heard of them, converted for the canvas:
// told before the page has its turn, as only then can it put it.
void WebPlatform::tell_drawn() {
  if (!screen_) return;
  const auto rows = screen_->take_drawn_rows();
  if (!rows) return;
  if (const auto box = picture_.update(screen_->pixels(), *rows))
    web_put(picture_.rgba(), box->left, box->top, box->right, box->bottom);
}

void WebPlatform::changed(const Screen& screen) {
  screen_ = &screen;
  if (!frame_asked_)
    web_changed(screen.pixels().data(),
                screen.text().data());  // asks once until the browser's turn
  frame_asked_ = true;
  give_browser_a_turn_when_due();
}

void WebPlatform::show_now(const Screen& screen) {
  screen_ = &screen;
  tell_drawn();
  web_show_now(screen.pixels().data(), screen.text().data());
}

// The wait may end as late as the pace makes up, which lets the page wake the program with the
// display's frame: it then draws all that the frame shows in one turn of the browser.
void WebPlatform::wait_until(Clock::time_point deadline) {
  using Milliseconds = std::chrono::duration<double, std::milli>;
  for (auto at = now(); at < deadline; at = now()) {
    tell_drawn();
    web_sleep(Milliseconds(deadline - at).count(), Milliseconds(Pace::slack).count());
  }
  had_turn();
}

void WebPlatform::sound(std::span<const Tone> tones) {
  tell_drawn();
  web_sound(tones.data(), static_cast<int>(tones.size()));
  had_turn();
}

std::uint32_t WebPlatform::clock_seed() {
  const double fixed = web_fixed_seed();  // a double carries every seed, and -1 for none
  const std::uint32_t seed =
      fixed >= 0 ? static_cast<std::uint32_t>(fixed) : hundredths_since_midnight();
  web_seeded(seed);
  if (journal_) journal_->seeded(seed);
  return seed;
}
