#include "window_platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "library_noise.h"
#include "platform/clock_seed.h"
#include "platform/picture_layout.h"
#include "platform/program_end.h"
#include "platform/square_wave.h"
#include "sdl_keys.h"
#include "stop_signals.h"
#include "x11_window.h"

namespace {
using namespace std::chrono_literals;

constexpr auto refresh = 16667us;        // how often a changing picture is shown: 60 a second
constexpr auto event_check = 10ms;       // how often events are taken while nothing waits
constexpr int failed_wait_ms = 10;       // how long to sleep when SDL cannot wait for events
constexpr auto drain_allowance = 500ms;  // how long the audio may lag behind the clock

// SDL's video drivers that show nothing: no one could see the window or type into it, and the
// program would wait for its title key for ever. SDL falls back to one of them when it finds no
// display, and they can be asked for by name.
bool shows_nothing(const char* driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"}) {
    if (std::strcmp(driver, name) == 0) return true;
  }
  return false;
}

// Takes the next event, waiting at most `timeout_ms` (-1: for ever). SDL's wait fails at once
// only where its event queue is broken; then this sleeps instead of spinning, and polls.
bool next_event(SDL_Event& event, int timeout_ms) {
  const auto start = std::chrono::steady_clock::now();
  if (SDL_WaitEventTimeout(&event, timeout_ms)) return true;
  if (timeout_ms >= 0 && std::chrono::steady_clock::now() - start >= 1ms) return false;
  SDL_Delay(timeout_ms < 0 ? failed_wait_ms : std::min(timeout_ms, failed_wait_ms));
  return SDL_PollEvent(&event) == 1;
}
}  // namespace

WindowPlatform::WindowPlatform(const WindowIdentity& identity) {
  start_pace(Clock::now());
  const LibraryNoiseOff quiet;
  prepare_x11_watch();
  // SDL names the window's class on X, and its application id on Wayland, after these as its
  // video starts; a class that the user chose stays.
  if (!identity.window_class.empty()) {
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
      setenv(name, identity.window_class.c_str(), 0);
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  }
  watch_stop_signals();
  if (shows_nothing(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    throw std::runtime_error("cannot open a window: no display");
  }
  // Writing the window's pixels directly costs little; SDL's default of going through OpenGL
  // costs several cores where that is software (llvmpipe, as on virtual displays).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  open_window(identity.title);
  show_icon(identity.icon);
  watch_x11_window(window_);
  open_audio();
  last_pump_ = Clock::now();
}

WindowPlatform::~WindowPlatform() {
  close();
}

void WindowPlatform::show_icon(const WindowIcon& icon) {
  if (icon.rgb.size() != static_cast<std::size_t>(icon.size) * icon.size * 3) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgb.data()), icon.size,
                                         icon.size, 24, icon.size * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) return;                 // a window without an icon still works
  SDL_SetWindowIcon(window_, surface);  // SDL keeps a copy
  SDL_FreeSurface(surface);
}

namespace {
// The display (monitor) that the pointer is on, where the user looks; the first one when the
// pointer is on none of them.
int pointer_display() {
  SDL_Point pointer{};
  SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&pointer, &bounds)) return i;
  }
  return 0;
}
}  // namespace

// Opens the window hidden on the pointer's display and shows it once it fits that display's
// usable area with the window manager's borders around it, title bar included.
void WindowPlatform::open_window(const std::string& title) {
  const int display = pointer_display();
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(display, &usable) == 0;
  Area place = known ? first_window_place({usable.x, usable.y, usable.w, usable.h}, {})
                     : Area{static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                            static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)), screen_width,
                            screen_height};
  window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_) {
    const Borders borders = x11_frame_borders(window_);
    if (known && borders != Borders{}) {
      place = first_window_place({usable.x, usable.y, usable.w, usable.h}, borders);
      SDL_SetWindowSize(window_, place.width, place.height);
      // The place asked for an X window is that of its frame (the window manager's gravity).
      SDL_SetWindowPosition(window_, place.x - borders.left, place.y - borders.top);
    }
    // Smaller, the picture would lose strokes of its letters; window managers keep to this.
    SDL_SetWindowMinimumSize(window_, screen_width, screen_height);
    SDL_ShowWindow(window_);
  }
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  if (!window_ || !frame_.fit(w, h)) {
    const std::string reason = std::string("cannot open a window: ") + SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error(reason);
  }
}

void WindowPlatform::open_audio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) return;
  audio_rate_ = have.freq;
  SDL_PauseAudioDevice(audio_, 0);
}

// Stops the sound. The window and the display are left to the end of the process, which follows
// at once: SDL's teardown of an X window waits for the server to report it unmapped, which it
// never does for a window that another client destroyed meanwhile, and the process would hang
// there, deaf to signals. The server removes the window when the process's connection closes.
void WindowPlatform::close() {
  if (!window_) return;
  if (audio_) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  window_ = nullptr;
}

// Lays the screen out anew for the window's size, unless the frame has it already. Without
// memory for a frame of the new size, the old frame and layout stay, cut to the window.
void WindowPlatform::fit_to_window() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (!frame_.fits(w, h)) frame_.fit(w, h);
}

void WindowPlatform::toggle_full_screen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowPlatform::handle(const SDL_Event& event) {
  // SDL's quit: the window closed, or a signal to stop.
  if (event.type == SDL_QUIT || x11_window_destroyed(event)) {
    close();
    const int signal = stop_signal();
    throw ProgramEnd{signal ? status_of_signal(signal) : status_ended};
  }
  switch (event.type) {
    case SDL_KEYDOWN: {
      if (toggles_full_screen(event.key)) {
        if (!event.key.repeat) toggle_full_screen();
        break;
      }
      ++key_downs_;
      const Key key = key_of(event.key.keysym);
      if (!key.empty()) keys_.type(key);
      break;
    }
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c; ++c) {
        if (*c >= 32 && *c <= 126) keys_.type(Key(1, *c));  // the text of one printable key
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fit_to_window();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        frame_.redraw_all();
        dirty_ = true;
      }
      if (dirty_) present();
      break;
    default:
      break;
  }
}

void WindowPlatform::take_typed_keys() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  last_pump_ = Clock::now();
}

// Handles the events of one wait until `deadline` (none: until an event comes). A picture not
// yet shown, because the window could not take it, is tried again at every refresh meanwhile.
void WindowPlatform::wait_once(std::optional<Clock::time_point> deadline) {
  if (dirty_ && screen_) {
    const auto retry = last_present_ + refresh;
    if (!deadline || retry < *deadline) deadline = retry;
  }
  int timeout_ms = -1;
  if (deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
    timeout_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
  }
  SDL_Event event;
  if (next_event(event, timeout_ms)) handle(event);
  if (dirty_ && Clock::now() - last_present_ >= refresh) present();
}

void WindowPlatform::await_key_down() {
  const long before = key_downs_;
  while (key_downs_ == before) wait_once(std::nullopt);
  take_typed_keys();  // the text of the key that went down follows it
}

void WindowPlatform::wait_until(Clock::time_point deadline) {
  while (Clock::now() < deadline) wait_once(deadline);
  take_typed_keys();
}

// Shows the rows of the screen that changed since they were last shown.
void WindowPlatform::present() {
  if (!screen_ || !dirty_) return;
  last_present_ = Clock::now();
  SDL_Surface* window_surface = SDL_GetWindowSurface(window_);
  if (!window_surface) return;  // still to be shown: tried again at the next refresh
  dirty_ = false;
  // The window surface has the size that the window has now, of which the event may be still to
  // come: the frame is laid out for that size first, and what is shown is cut to it, since SDL
  // sends the X server what lies outside as a request that ends the program.
  const int w = window_surface->w, h = window_surface->h;
  if (!frame_.fits(w, h)) frame_.fit(w, h);
  const auto changed = frame_.draw(screen_->pixels().data());
  const SDL_Rect window_area{0, 0, w, h};
  SDL_Rect shown;
  if (!changed || !SDL_IntersectRect(&*changed, &window_area, &shown)) return;
  SDL_Rect target = shown;
  SDL_BlitSurface(frame_.surface(), &shown, window_surface, &target);
  SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
}

void WindowPlatform::changed(const Screen& screen) {
  screen_ = &screen;
  dirty_ = true;
  const auto now = Clock::now();
  if (now - last_present_ >= refresh) present();
  if (now - last_pump_ >= event_check) take_typed_keys();
}

void WindowPlatform::show_now(const Screen& screen) {
  screen_ = &screen;
  dirty_ = true;
  present();
}

void WindowPlatform::sound(std::span<const Tone> tones) {
  const auto over = Clock::now() + Pace::duration_of(seconds_of(tones));
  if (audio_) {
    const auto samples = square_wave(tones, audio_rate_);
    SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * 2));
  }
  wait_until(over);
  while (audio_ && SDL_GetQueuedAudioSize(audio_) > 0 && Clock::now() < over + drain_allowance) {
    wait_until(Clock::now() + 2ms);
  }
}

std::uint32_t WindowPlatform::clock_seed() {
  return hundredths_since_midnight();
}
