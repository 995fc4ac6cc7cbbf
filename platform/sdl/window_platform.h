#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/window_icon.h"
#include "window_frame.h"

// The real window: SDL2 video, keyboard and audio. Drawing is paced like a display that fills
// 1,000,000 pixels a second; every wait blocks in the event loop.
class WindowPlatform : public Platform {
 public:
  // Throws std::runtime_error with a one-line reason when no window can be opened. Without an
  // audio device the window works silently, with the same timing.
  explicit WindowPlatform(const WindowIdentity& identity);
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  void take_typed_keys() override;
  void await_key_down() override;
  void changed(const Screen& screen) override;
  void show_now(const Screen& screen) override;
  void sound(std::span<const Tone> tones) override;
  Clock::time_point now() override { return Clock::now(); }
  void wait_until(Clock::time_point deadline) override;
  std::uint32_t clock_seed() override;
  void close() override;

 private:
  void open_window(const std::string& title);
  void handle(const SDL_Event& event);
  void wait_once(std::optional<Clock::time_point> deadline);
  void present();
  void fit_to_window();
  void toggle_full_screen();
  void open_audio();
  void show_icon(const WindowIcon& icon);

  SDL_Window* window_ = nullptr;
  WindowFrame frame_;  // the window's picture
  SDL_AudioDeviceID audio_ = 0;
  int audio_rate_ = 0;
  const Screen* screen_ = nullptr;
  bool dirty_ = false;
  Clock::time_point last_present_{};
  Clock::time_point last_pump_{};
  long key_downs_ = 0;
};
