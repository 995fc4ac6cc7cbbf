#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/console.h"
#include "frame/platform.h"

// The real window: SDL2 video, keyboard and audio. Drawing is paced like a display that fills
// 1,000,000 pixels a second; every wait blocks in the event loop.
class WindowPlatform : public Platform {
 public:
  static constexpr double fill_rate = 1'000'000;  // pixels a second

  // Throws std::runtime_error with a one-line reason when no window can be opened. Without an
  // audio device the window works silently, with the same timing.
  WindowPlatform(KeyBuffer& keys, const std::string& title);
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  void take_typed_keys() override;
  void await_key_down() override;
  void show(const Screen& screen, bool waiting) override;
  void drawn(long pixels) override;
  void sound(std::span<const Tone> tones) override;
  void pause(double seconds) override;
  std::uint32_t clock_seed() override;
  void close() override;

 private:
  using Clock = std::chrono::steady_clock;

  void handle(const SDL_Event& event);
  void wait_until(Clock::time_point deadline);
  void present();
  void open_audio();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  int audio_rate_ = 0;
  const Screen* screen_ = nullptr;
  bool dirty_ = false;
  std::vector<std::uint32_t> rgb_;
  Clock::time_point last_present_{};
  Clock::time_point last_pump_{};
  Clock::time_point draw_deadline_{};
  long key_downs_ = 0;
};
