#include "window_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/clock_seed.h"
#include "platform/program_end.h"
#include "x11_window.h"

namespace {
using namespace std::chrono_literals;

constexpr auto refresh = 16667us;        // how often a changing picture is shown: 60 a second
constexpr auto event_check = 10ms;       // how often events are taken while nothing waits
constexpr int failed_wait_ms = 10;       // how long to sleep when SDL cannot wait for events
constexpr auto drain_allowance = 500ms;  // how long the audio may lag behind the clock
constexpr double volume = 0.2;

// The key of a key that yields no text: control keys, extended keys and Ctrl with a letter.
Key key_of(const SDL_Keysym& k) {
  for (const NamedKey& named : named_keys) {
    if (k.sym == SDL_GetKeyFromName(std::string(named.sdl).c_str())) return named.key();
  }
  if ((k.mod & KMOD_CTRL) && k.sym >= SDLK_a && k.sym <= SDLK_z) {
    return control_letter(static_cast<char>(k.sym));
  }
  return {};  // printable keys arrive as text
}

int whole_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / screen_width, usable.h / screen_height));
}

// SDL's video drivers that show nothing: no one could see the window or type into it, and the
// program would wait for its title key for ever. SDL falls back to one of them when it finds no
// display, and they can be asked for by name.
bool shows_nothing(const char* driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"}) {
    if (std::strcmp(driver, name) == 0) return true;
  }
  return false;
}

// While it lives, what is written to stderr goes nowhere. The libraries that SDL tries print
// complaints of their own as it looks for a display and a sound device (ALSA without a sound
// card, Wayland without its runtime folder); the program says itself, in one line, when it
// cannot open a window.
class LibraryNoiseOff {
 public:
  LibraryNoiseOff() : saved_(dup(STDERR_FILENO)) {
    if (saved_ < 0) return;
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      dup2(nowhere, STDERR_FILENO);
      ::close(nowhere);
    }
  }
  ~LibraryNoiseOff() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  LibraryNoiseOff(const LibraryNoiseOff&) = delete;
  LibraryNoiseOff& operator=(const LibraryNoiseOff&) = delete;

 private:
  int saved_;
};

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

WindowPlatform::WindowPlatform(const WindowIdentity& identity)
    : shown_(screen_width * screen_height) {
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
  if (shows_nothing(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    throw std::runtime_error("cannot open a window: no display");
  }
  // Writing the window's pixels directly costs little; SDL's default of going through OpenGL
  // costs several cores where that is software (llvmpipe, as on virtual displays).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const int scale = whole_scale();
  window_ = SDL_CreateWindow(identity.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             screen_width * scale, screen_height * scale, SDL_WINDOW_RESIZABLE);
  if (!window_ || !fit_to_window()) {
    const std::string reason = std::string("cannot open a window: ") + SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error(reason);
  }
  // Smaller, the picture would lose strokes of its letters; window managers keep to this.
  SDL_SetWindowMinimumSize(window_, screen_width, screen_height);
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

void WindowPlatform::close() {
  if (!window_) return;
  if (audio_) SDL_CloseAudioDevice(audio_);
  SDL_FreeSurface(frame_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
  audio_ = 0;
  frame_ = nullptr;
  window_ = nullptr;
}

// Lays the screen out in the window at the largest size that keeps its aspect, centred, but
// never below 640 x 480: a window made smaller (with no window manager to keep it from that)
// shows the top left of the picture. Without memory for a frame of the new size, the old frame
// and layout stay, and the picture keeps being shown as it was.
bool WindowPlatform::fit_to_window() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!frame) return false;
  SDL_FreeSurface(frame_);
  frame_ = frame;
  const double scale = std::max(1.0, std::min(double(w) / screen_width, double(h) / screen_height));
  picture_.w = static_cast<int>(screen_width * scale);
  picture_.h = static_cast<int>(screen_height * scale);
  picture_.x = std::max(0, (w - picture_.w) / 2);
  picture_.y = std::max(0, (h - picture_.h) / 2);
  source_column_.resize(picture_.w);
  for (int x = 0; x < picture_.w; ++x) source_column_[x] = x * screen_width / picture_.w;
  for (int i = 0; i < 16; ++i) {
    colours_[i] =
        SDL_MapRGB(frame_->format, vga_palette[i].red, vga_palette[i].green, vga_palette[i].blue);
  }
  SDL_FillRect(frame_, nullptr, colours_[0]);
  return true;
}

void WindowPlatform::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT || x11_window_destroyed(event)) {
    close();
    throw ProgramEnd{};
  }
  switch (event.type) {
    case SDL_KEYDOWN: {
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
        redraw_all_ = dirty_ = true;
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

// Draws the rows of the screen that changed since they were last shown, scaled to the picture.
void WindowPlatform::present() {
  if (!screen_ || !dirty_) return;
  last_present_ = Clock::now();
  SDL_Surface* window_surface = SDL_GetWindowSurface(window_);
  if (!window_surface) return;  // still to be shown: tried again at the next refresh
  dirty_ = false;
  const std::uint8_t* now = screen_->pixels().data();
  const auto rows =
      redraw_all_ ? ChangedRows{0, screen_height - 1} : changed_rows(shown_, screen_->pixels());
  if (!rows) return;
  const auto [first, last] = *rows;
  redraw_all_ = false;
  std::memcpy(shown_.data() + first * screen_width, now + first * screen_width,
              (last - first + 1) * screen_width);

  // The picture rows whose source row lies in first..last, as far as they lie in the frame.
  const int top = (first * picture_.h + screen_height - 1) / screen_height;
  const int bottom = std::min(((last + 1) * picture_.h + screen_height - 1) / screen_height,
                              frame_->h - picture_.y);
  const int columns = std::min(picture_.w, frame_->w - picture_.x);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* source = now + (y * screen_height / picture_.h) * screen_width;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame_->pixels) +
                                                 (picture_.y + y) * frame_->pitch) +
                picture_.x;
    for (int x = 0; x < columns; ++x) out[x] = colours_[source[source_column_[x]] & 15];
  }
  if (bottom <= top) return;
  SDL_Rect changed{0, picture_.y + top, frame_->w, bottom - top};
  if (first == 0 && last == screen_height - 1) changed = {0, 0, frame_->w, frame_->h};
  SDL_Rect target = changed;
  SDL_BlitSurface(frame_, &changed, window_surface, &target);
  SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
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
    std::vector<std::int16_t> samples;
    double phase = 0;  // in cycles
    for (const Tone& t : tones) {
      const auto count = static_cast<long>(std::lround(t.seconds * audio_rate_));
      for (long i = 0; i < count; ++i) {
        const bool high = t.hz > 0 && phase < 0.5;
        samples.push_back(t.hz > 0 ? static_cast<std::int16_t>((high ? 1 : -1) * volume * 32767)
                                   : 0);
        phase += t.hz / audio_rate_;
        phase -= std::floor(phase);
      }
    }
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
