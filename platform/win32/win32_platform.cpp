#include "win32_platform.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/clock_seed.h"
#include "platform/program_end.h"
#include "platform/square_wave.h"
#include "win32_keys.h"

namespace {
using namespace std::chrono_literals;

constexpr auto refresh = 16667us;        // how often a changing picture is shown: 60 a second
constexpr auto event_check = 10ms;       // how often messages are taken while nothing waits
constexpr auto drain_allowance = 500ms;  // how long the audio may lag behind the clock
constexpr DWORD window_style = WS_OVERLAPPEDWINDOW;

// The screen as a device-independent bitmap of 16 colours, one byte a pixel, rows top down.
struct ScreenBitmap {
  BITMAPINFOHEADER header;
  RGBQUAD colours[16];
};

ScreenBitmap screen_bitmap(int rows) {
  ScreenBitmap bitmap{};
  bitmap.header.biSize = sizeof bitmap.header;
  bitmap.header.biWidth = screen_width;
  bitmap.header.biHeight = -rows;  // top down
  bitmap.header.biPlanes = 1;
  bitmap.header.biBitCount = 8;
  bitmap.header.biCompression = BI_RGB;
  bitmap.header.biClrUsed = 16;
  for (int i = 0; i < 16; ++i) {
    bitmap.colours[i] = {vga_palette[i].blue, vga_palette[i].green, vga_palette[i].red, 0};
  }
  return bitmap;
}

bool key_is_down(int virtual_key) {
  return GetKeyState(virtual_key) < 0;
}
}  // namespace

Win32Platform::Win32Platform(const WindowIdentity& identity)
    : shown_(screen_width * screen_height) {
  QueryPerformanceFrequency(&ticks_per_second_);
  start_pace(now());
  // The waits' time-outs to the millisecond, not to the system's tick of 15.6 ms.
  timeBeginPeriod(1);
  // Windows would otherwise stretch the window's pixels itself on a display scaled for its
  // density, and no scale would be whole.
  SetProcessDPIAware();
  open_window(identity);
  last_pump_ = now();
}

Win32Platform::~Win32Platform() {
  close();
  if (icon_) DestroyIcon(icon_);
}

// The window's borders and title bar in its style now.
Borders Win32Platform::borders() const {
  RECT frame{0, 0, 0, 0};
  const DWORD style =
      window_ ? static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_STYLE)) : window_style;
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  return {static_cast<int>(-frame.left), static_cast<int>(frame.right),
          static_cast<int>(-frame.top), static_cast<int>(frame.bottom)};
}

// Opens the window so that it fits the desktop's work area with its borders around it, title
// bar included.
void Win32Platform::open_window(const WindowIdentity& identity) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  const std::string class_name =
      identity.window_class.empty() ? identity.title : identity.window_class;
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_OWNDC;  // one device context for the window's life, kept in dc_
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.lpszClassName = class_name.c_str();
  if (!RegisterClassExA(&window_class)) {
    throw std::runtime_error("cannot open a window: no window class");
  }
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const Borders around = borders();
  const Area place = first_window_place(
      {work.left, work.top, work.right - work.left, work.bottom - work.top}, around);
  window_ = CreateWindowExA(
      0, class_name.c_str(), identity.title.c_str(), window_style, place.x - around.left,
      place.y - around.top, place.width + around.left + around.right,
      place.height + around.top + around.bottom, nullptr, nullptr, instance, this);
  if (!window_) throw std::runtime_error("cannot open a window: it was refused");
  dc_ = GetDC(window_);
  RECT inside{};
  GetClientRect(window_, &inside);
  layout_ = layout_in(inside.right, inside.bottom);
  show_icon(identity.icon);
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

// The icon as a bitmap of blue, green, red and alpha, wholly opaque.
void Win32Platform::show_icon(const WindowIcon& icon) {
  if (icon.rgb.size() != static_cast<std::size_t>(icon.size) * icon.size * 3) return;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = icon.size;
  header.bV5Height = -icon.size;  // top down
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_RGB;
  void* bits = nullptr;
  const HDC dc = GetDC(nullptr);
  const HBITMAP colour = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header),
                                          DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, dc);
  if (!colour) return;  // a window without an icon still works
  auto* out = static_cast<std::uint8_t*>(bits);
  for (std::size_t i = 0; i < icon.rgb.size() / 3; ++i) {
    out[i * 4] = icon.rgb[i * 3 + 2];
    out[i * 4 + 1] = icon.rgb[i * 3 + 1];
    out[i * 4 + 2] = icon.rgb[i * 3];
    out[i * 4 + 3] = 255;
  }
  const HBITMAP mask = CreateBitmap(icon.size, icon.size, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  icon_ = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  if (!icon_) return;
  SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

LRESULT CALLBACK Win32Platform::window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(l);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* platform = reinterpret_cast<Win32Platform*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!platform || !platform->window_) return DefWindowProcA(window, message, w, l);
  return platform->on_message(message, w, l);
}

LRESULT Win32Platform::on_message(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the window, as everywhere on Windows.
      if (message == WM_SYSKEYDOWN && w == VK_F4) break;
      on_key_down(message, w, l);
      return 0;
    case WM_SYSKEYUP:  // a lone Alt or F10 would enter the window's menu, of which it has none
    case WM_SYSCHAR:   // Alt with a character: no beep
      return 0;
    case WM_CHAR: {
      const Key key = key_of_character(w);
      if (!key.empty()) keys_.type(key);
      return 0;
    }
    case WM_GETMINMAXINFO: {
      // Smaller, the picture would lose strokes of its letters.
      const Borders around = borders();
      auto* limits = reinterpret_cast<MINMAXINFO*>(l);
      limits->ptMinTrackSize = {screen_width + around.left + around.right,
                                screen_height + around.top + around.bottom};
      return 0;
    }
    case WM_SIZE:
      if (LOWORD(l) > 0 && HIWORD(l) > 0) {
        layout_ = layout_in(LOWORD(l), HIWORD(l));
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    case WM_ERASEBKGND:  // painting covers the whole window
      return 1;
    case WM_PAINT:
      paint();
      return 0;
    case WM_DESTROY:
      destroyed_ = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, w, l);
}

void Win32Platform::on_key_down(UINT message, WPARAM w, LPARAM l) {
  const bool alt = message == WM_SYSKEYDOWN && (l & (1 << 29));
  if (toggles_full_screen(w, alt)) {
    if (!(l & (1 << 30))) toggle_full_screen();  // not the key's repeat
    return;
  }
  ++key_downs_;
  const Key key = key_of_virtual_key(w, l, key_is_down(VK_CONTROL));
  if (!key.empty()) keys_.type(key);
}

void Win32Platform::toggle_full_screen() {
  if (!full_screen_) {
    placement_.length = sizeof placement_;
    GetWindowPlacement(window_, &placement_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& all = monitor.rcMonitor;
    SetWindowLongPtrA(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(window_, HWND_TOP, all.left, all.top, all.right - all.left, all.bottom - all.top,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  } else {
    SetWindowLongPtrA(window_, GWL_STYLE, window_style | WS_VISIBLE);
    SetWindowPlacement(window_, &placement_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  full_screen_ = !full_screen_;
}

// Draws screen rows first..last as last shown, at the layout's scale.
void Win32Platform::draw_rows(HDC dc, int first, int last) {
  const int rows = last - first + 1, scale = layout_.scale;
  const ScreenBitmap bitmap = screen_bitmap(rows);
  StretchDIBits(dc, layout_.x, layout_.y + first * scale, screen_width * scale, rows * scale, 0, 0,
                screen_width, rows, shown_.data() + first * screen_width,
                reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS, SRCCOPY);
}

// The whole window: the picture, and black around it.
void Win32Platform::paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_, &paint);
  RECT inside{};
  GetClientRect(window_, &inside);
  const int scale = layout_.scale;
  ExcludeClipRect(dc, layout_.x, layout_.y, layout_.x + screen_width * scale,
                  layout_.y + screen_height * scale);
  FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectClipRgn(dc, nullptr);
  draw_rows(dc, 0, screen_height - 1);
  EndPaint(window_, &paint);
}

// Dispatches the messages that came; once the window is gone (closed, or destroyed by another
// program), the program ends.
void Win32Platform::take_messages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (destroyed_) {
      close();
      throw ProgramEnd{};
    }
  }
}

void Win32Platform::take_typed_keys() {
  take_messages();
  last_pump_ = now();
}

// Handles the messages of one wait until `deadline` (none: until a message comes).
void Win32Platform::wait_once(std::optional<Clock::time_point> deadline) {
  if (dirty_ && screen_) {
    const auto retry = last_present_ + refresh;
    if (!deadline || retry < *deadline) deadline = retry;
  }
  DWORD timeout_ms = INFINITE;
  if (deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now());
    timeout_ms = static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
  }
  // A wait that timed out brought no message: asking for them would cost a call for nothing.
  if (MsgWaitForMultipleObjectsEx(0, nullptr, timeout_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE) !=
      WAIT_TIMEOUT) {
    take_messages();
  }
  if (dirty_ && now() - last_present_ >= refresh) present();
}

void Win32Platform::await_key_down() {
  const long before = key_downs_;
  while (key_downs_ == before) wait_once(std::nullopt);
  take_typed_keys();  // the character of the key that went down follows it
}

// Each wait takes the messages that came as they come: none are left queued at the deadline.
void Win32Platform::wait_until(Clock::time_point deadline) {
  while (now() < deadline) wait_once(deadline);
  last_pump_ = now();
}

// Shows the rows of the screen that changed since they were last shown.
void Win32Platform::present() {
  if (!screen_ || !dirty_) return;
  last_present_ = now();
  dirty_ = false;
  const auto rows =
      redraw_all_ ? ChangedRows{0, screen_height - 1} : changed_rows(shown_, screen_->pixels());
  if (!rows) return;
  redraw_all_ = false;
  const auto [first, last] = *rows;
  std::memcpy(shown_.data() + first * screen_width, screen_->pixels().data() + first * screen_width,
              (last - first + 1) * screen_width);
  draw_rows(dc_, first, last);
}

void Win32Platform::changed(const Screen& screen) {
  screen_ = &screen;
  dirty_ = true;
  const auto at = now();
  if (at - last_present_ >= refresh) present();
  if (at - last_pump_ >= event_check) take_typed_keys();
}

void Win32Platform::show_now(const Screen& screen) {
  screen_ = &screen;
  dirty_ = true;
  present();
}

void Win32Platform::sound(std::span<const Tone> tones) {
  const auto over = now() + Pace::duration_of(seconds_of(tones));
  if (wave_.open()) wave_.play(square_wave(tones, WaveOut::rate));
  wait_until(over);
  while (wave_.playing() && now() < over + drain_allowance) wait_until(now() + 2ms);
}

Win32Platform::Clock::time_point Win32Platform::now() {
  LARGE_INTEGER ticks;
  QueryPerformanceCounter(&ticks);
  const std::int64_t per_second = ticks_per_second_.QuadPart;
  const std::chrono::nanoseconds since{ticks.QuadPart / per_second * 1'000'000'000 +
                                       ticks.QuadPart % per_second * 1'000'000'000 / per_second};
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(since));
}

std::uint32_t Win32Platform::clock_seed() {
  return hundredths_since_midnight();
}

// Stops the sound. The window goes with the process, which ends at once.
void Win32Platform::close() {
  if (!window_) return;
  wave_.close();
  timeEndPeriod(1);
  window_ = nullptr;
}
