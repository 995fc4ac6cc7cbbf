#pragma once
#include <chrono>
#include <cstdint>

#include <optional>

#include "canvas_picture.h"
#include "platform/platform.h"
#include "platform/run_journal.h"

// The browser page: a canvas drawn from the screen at the display's refresh, the keys the page
// hands on, WebAudio square waves and the page's clock, through the functions of the JS library
// files beside this one. The run's clock runs at the page's speed and stops while the page is
// hidden or the run paused, and so does the run. Drawing is paced as in the window, on that clock.
// Every wait suspends the program (Asyncify) and hands the browser its event loop back, using no
// CPU until the wait is over.
class WebPlatform : public Platform {
 public:
  // Unpaced, the program draws as fast as it can, still giving the browser a turn each frame.
  explicit WebPlatform(bool paced);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void take_typed_keys() override;
  void await_key_down() override;
  void changed(const Screen& screen) override;
  void show_now(const Screen& screen) override;
  void sound(std::span<const Tone> tones) override;
  Clock::time_point now() override;
  void wait_until(Clock::time_point deadline) override;
  std::uint32_t clock_seed() override;
  void close() override;

  // Tells `journal` of the seed and every key handed to the program, and takes the keys of the
  // waits it replays.
  void keep_journal(RunJournal& journal) { journal_ = &journal; }

 private:
  // Moves the key events the page holds into the buffer; the first `wait` ended a wait.
  void take_events(bool wait);
  void give_browser_a_turn_when_due();
  void tell_drawn();
  void had_turn();  // the browser has just had its event loop: it may have shown a frame

  bool open_ = true;
  double last_turn_ms_;  // when the browser last had its event loop, on the page's clock
  int checks_until_clock_ = 1;
  const Screen* screen_ = nullptr;  // the screen that the page puts on the canvas
  CanvasPicture picture_;           // what the page puts, as the page last heard of it
  bool frame_asked_ = false;        // web_changed asked for a frame since the browser's last turn
  RunJournal* journal_ = nullptr;
};
