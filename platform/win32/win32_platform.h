#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/picture_layout.h"
#include "platform/platform.h"
#include "platform/window_icon.h"
#include "wave_out.h"

// The real window on Windows, on the Win32 API alone: the screen shown at whole scales with
// StretchDIBits, keys from the window's messages, sound through waveOut and the clock of
// QueryPerformanceCounter. Drawing is paced like a display that fills 1,000,000 pixels a second;
// every wait blocks in the message loop.
class Win32Platform : public Platform {
 public:
  // Throws std::runtime_error with a one-line reason when no window can be opened. Without an
  // audio device the window works silently, with the same timing.
  explicit Win32Platform(const WindowIdentity& identity);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  void take_typed_keys() override;
  void await_key_down() override;
  void changed(const Screen& screen) override;
  void show_now(const Screen& screen) override;
  void sound(std::span<const Tone> tones) override;
  Clock::time_point now() override;
  void wait_until(Clock::time_point deadline) override;
  std::uint32_t clock_seed() override;
  void close() override;

 private:
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT on_message(UINT message, WPARAM w, LPARAM l);
  void open_window(const WindowIdentity& identity);
  void show_icon(const WindowIcon& icon);
  void on_key_down(UINT message, WPARAM w, LPARAM l);
  void take_messages();
  void wait_once(std::optional<Clock::time_point> deadline);
  void present();
  void draw_rows(HDC dc, int first, int last);
  void paint();
  void toggle_full_screen();
  Borders borders() const;

  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HICON icon_ = nullptr;
  WaveOut wave_;
  LARGE_INTEGER ticks_per_second_{};
  const Screen* screen_ = nullptr;
  std::vector<std::uint8_t> shown_;  // the screen as last drawn
  PictureLayout layout_{1, 0, 0};
  bool dirty_ = false;
  bool redraw_all_ = true;
  bool destroyed_ = false;
  bool full_screen_ = false;
  WINDOWPLACEMENT placement_{};  // the window's before full screen
  Clock::time_point last_present_{};
  Clock::time_point last_pump_{};
  long key_downs_ = 0;
};
