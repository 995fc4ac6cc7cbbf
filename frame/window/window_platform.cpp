/*
 * Shows the program's screen in an SDL window, types the keys pressed there and plays tones, while
 * holding the program to real time. Pauses, sounds and paced drawing wait in wait_until, which
 * passes events to handle; handle may type a key, redraw, or end the program by throwing
 * ProgramEnd. A change to the screen marks it dirty, and present compares it with a copy of what
 * was last shown to repaint only the band of rows that differ. fit_to_window sets up the frame,
 * the layout and the colours that present uses, so it must run first.
 */
#include "window_platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace {
using namespace std::chrono_literals;

constexpr auto refresh = 16667us;        // how often a changing picture is shown: 60 a second
constexpr auto event_check = 10ms;       // how often events are taken while nothing waits
constexpr auto drain_allowance = 500ms;  // how long the audio may lag behind the clock
constexpr double volume = 0.2;

bool is_modifier(SDL_Keycode k) {
  switch (k) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

// The key of a key that yields no text: control keys, extended keys and Ctrl with a letter.
Key key_of(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key(1, enter_key);
    case SDLK_BACKSPACE:
      return Key(1, backspace_key);
    case SDLK_TAB:
      return Key(1, tab_key);
    case SDLK_ESCAPE:
      return Key(1, escape_key);
    case SDLK_UP:
      return extended_key(scan::up);
    case SDLK_DOWN:
      return extended_key(scan::down);
    case SDLK_LEFT:
      return extended_key(scan::left);
    case SDLK_RIGHT:
      return extended_key(scan::right);
    case SDLK_HOME:
      return extended_key(scan::home);
    case SDLK_END:
      return extended_key(scan::end);
    case SDLK_PAGEUP:
      return extended_key(scan::page_up);
    case SDLK_PAGEDOWN:
      return extended_key(scan::page_down);
    case SDLK_INSERT:
      return extended_key(scan::insert);
    case SDLK_DELETE:
      return extended_key(scan::del);
    case SDLK_F11:
      return extended_key(scan::f11);
    case SDLK_F12:
      return extended_key(scan::f12);
    default:
      break;
  }
  // Function keys are mapped by offset: F3 gives scan::f1 + 2.
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) return extended_key(scan::f1 + (k.sym - SDLK_F1));
  if ((k.mod & KMOD_CTRL) && k.sym >= SDLK_a && k.sym <= SDLK_z) {
    // Ctrl with C gives 'c' - 'a' + 1 = 3, the ASCII control code.
    return Key(1, static_cast<char>(k.sym - SDLK_a + 1));
  }
  return {};  // printable keys arrive as text
}

// The largest whole factor at which the screen fits the first display, so that all its pixels
// start out the same size. An area 3.0 screens wide and 2.2 high gives 2; a display too small or
// unknown gives 1.
int whole_scale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / screen_width, usable.h / screen_height));
}
}  // namespace

WindowPlatform::WindowPlatform(const std::string& title)
    : shown_(screen_width * screen_height), pace_(Clock::now()) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  }
  // Finding no display, SDL falls back to drawing off screen, where no one could see the window
  // or type into it; the program would wait for its title key for ever.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0 &&
      !SDL_getenv("SDL_VIDEODRIVER")) {
    // Reached only when SDL chose the driver by itself: with SDL_VIDEODRIVER set, drawing off
    // screen is taken as wanted.
    SDL_Quit();
    throw std::runtime_error("cannot open a window: no display");
  }
  // Writing the window's pixels directly costs little; SDL's default of going through OpenGL
  // costs several cores where that is software (llvmpipe, as on virtual displays).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const int scale = whole_scale();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             screen_width * scale, screen_height * scale, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    // The destructor does not run when the constructor throws, so SDL is shut down here. The
    // reason is copied first, while SDL still holds it.
    const std::string reason = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    throw std::runtime_error(reason);
  }
  fit_to_window();
  open_audio();
  last_pump_ = Clock::now();
}

WindowPlatform::~WindowPlatform() {
  close();
}

void WindowPlatform::open_audio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioSpec have{};
  // The device may open at another rate than the one asked for, which is why sound() counts
  // samples by audio_rate_. SDL converts any other difference itself.
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) return;
  audio_rate_ = have.freq;
  // A device opens paused; from here on it plays whatever is queued, and silence in between.
  SDL_PauseAudioDevice(audio_, 0);
}

void WindowPlatform::close() {
  // window_ tells whether anything is open, so a second call, such as the destructor's after
  // SDL_QUIT, does nothing.
  if (!window_) return;
  if (audio_) SDL_CloseAudioDevice(audio_);
  SDL_FreeSurface(frame_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
  audio_ = 0;
  frame_ = nullptr;
  window_ = nullptr;
}

// Lays the screen out in the window at the largest size that keeps its aspect, centred.
void WindowPlatform::fit_to_window() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_FreeSurface(frame_);
  frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!frame_) throw std::runtime_error(std::string("cannot draw the window: ") + SDL_GetError());
  const double scale = std::min(double(w) / screen_width, double(h) / screen_height);
  picture_.w = std::max(1, static_cast<int>(screen_width * scale));
  picture_.h = std::max(1, static_cast<int>(screen_height * scale));
  picture_.x = (w - picture_.w) / 2;
  picture_.y = (h - picture_.h) / 2;
  source_column_.resize(picture_.w);
  // Worked out once per size, so that present() need not divide for each pixel. At twice the
  // screen's width, picture columns 0 and 1 both read screen column 0.
  for (int x = 0; x < picture_.w; ++x) source_column_[x] = x * screen_width / picture_.w;
  for (int i = 0; i < 16; ++i) {
    // Kept in the frame's own pixel format, so that present() can store them directly.
    colours_[i] = SDL_MapRGB(frame_->format, vga_palette[i] >> 16, (vga_palette[i] >> 8) & 255,
                             vga_palette[i] & 255);
  }
  SDL_FillRect(frame_, nullptr, colours_[0]);
  // The new frame is blank, so shown_ no longer tells what is visible; redraw_all_ makes every row
  // count as changed.
  redraw_all_ = dirty_ = true;
}

void WindowPlatform::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The window goes at once; the exception then unwinds through whichever wait or drawing call
      // was taking events.
      close();
      throw ProgramEnd{};
    case SDL_KEYDOWN: {
      // Counted before the modifier test, so Shift alone also ends await_key_down, though it types
      // nothing.
      ++key_downs_;
      if (is_modifier(event.key.keysym.sym)) break;
      // Empty for a printable key, which is typed by its SDL_TEXTINPUT event instead; typing it
      // here too would enter it twice.
      const Key key = key_of(event.key.keysym);
      if (!key.empty()) keys_.type(key);
      break;
    }
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c; ++c) {
        // The UTF-8 bytes of characters beyond ASCII fall outside this range and are dropped.
        if (*c >= 32 && *c <= 126) keys_.type(Key(1, *c));  // the text of one printable key
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fit_to_window();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) redraw_all_ = dirty_ = true;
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

void WindowPlatform::await_key_down() {
  const long before = key_downs_;
  SDL_Event event;
  while (key_downs_ == before) {
    if (SDL_WaitEvent(&event)) handle(event);
  }
  take_typed_keys();  // the text of the key that went down follows it
}

void WindowPlatform::wait_until(Clock::time_point deadline) {
  SDL_Event event;
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    // Rounded up, since a last 0.3 ms rounded down would give a timeout of 0 and spin until the
    // deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    if (SDL_WaitEventTimeout(&event, static_cast<int>(left.count()))) handle(event);
  }
  // Runs even when the deadline has already passed, so a pause of 0 still takes the events that
  // are waiting.
  take_typed_keys();
}

// Draws the rows of the screen that changed since they were last shown, scaled to the picture.
void WindowPlatform::present() {
  // A window event can come before the program has given any screen.
  if (!screen_ || !dirty_) return;
  dirty_ = false;
  last_present_ = Clock::now();
  const std::uint8_t* now = screen_->pixels().data();
  const auto row_changed = [&](int y) {
    return redraw_all_ ||
           std::memcmp(now + y * screen_width, shown_.data() + y * screen_width, screen_width) != 0;
  };
  // Narrows to the first and last changed rows; equal rows between them are redrawn too. With no
  // change, first passes last.
  int first = 0, last = screen_height - 1;
  while (first <= last && !row_changed(first)) ++first;
  while (last >= first && !row_changed(last)) --last;
  if (first > last) return;
  redraw_all_ = false;
  std::memcpy(shown_.data() + first * screen_width, now + first * screen_width,
              (last - first + 1) * screen_width);

  // The picture rows whose source row lies in first..last.
  const int top = (first * picture_.h + screen_height - 1) / screen_height;
  // Both bounds are rounded up, because picture row y shows screen row y * screen_height /
  // picture_.h rounded down. At twice the height, screen row 3 alone gives top 6 and bottom 8,
  // thus picture rows 6 and 7.
  const int bottom = ((last + 1) * picture_.h + screen_height - 1) / screen_height;
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* source = now + (y * screen_height / picture_.h) * screen_width;
    // The pitch is in bytes and may include padding, so the row is found in bytes before the cast
    // to 32-bit pixels.
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame_->pixels) +
                                                 (picture_.y + y) * frame_->pitch) +
                picture_.x;
    for (int x = 0; x < picture_.w; ++x) out[x] = colours_[source[source_column_[x]] & 15];
  }
  // Fetched each time, because a resize makes the earlier surface invalid.
  SDL_Surface* window_surface = SDL_GetWindowSurface(window_);
  if (!window_surface) return;
  SDL_Rect changed{0, picture_.y + top, frame_->w, bottom - top};
  // A separate copy, since SDL_BlitSurface writes the clipped rectangle back into its target.
  SDL_Rect target = changed;
  // When the full height is redrawn, the borders above and below go along; after a resize they
  // have to be painted as well.
  if (top == 0 && bottom == picture_.h) changed = target = {0, 0, frame_->w, frame_->h};
  SDL_BlitSurface(frame_, &changed, window_surface, &target);
  SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

void WindowPlatform::changed(const Screen& screen) {
  // Only the address is kept, and later window events draw from it, so the screen must live as
  // long as events are handled.
  screen_ = &screen;
  dirty_ = true;
  const auto now = Clock::now();
  // A change that comes too soon stays dirty until a later call or window event shows it.
  if (now - last_present_ >= refresh) present();
  // Keeps the window answering while the program draws without ever waiting.
  if (now - last_pump_ >= event_check) take_typed_keys();
}

void WindowPlatform::show_now(const Screen& screen) {
  screen_ = &screen;
  dirty_ = true;
  present();
}

void WindowPlatform::drawn(long pixels) {
  // The wait handles events, so a drawing call can type keys or throw ProgramEnd.
  if (const auto deadline = pace_.drawn(pixels, Clock::now())) wait_until(*deadline);
}

void WindowPlatform::sound(std::span<const Tone> tones) {
  double seconds = 0;
  for (const Tone& t : tones) seconds += t.seconds;
  const auto start = Clock::now();
  const auto over =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  if (audio_) {
    std::vector<std::int16_t> samples;
    // Carried on from one tone to the next, and kept from 0 up to 1; the first half of each cycle
    // is high.
    double phase = 0;  // in cycles
    for (const Tone& t : tones) {
      // At 44100 samples a second, a tone of 0.2 s gives 8820.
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
  // Lets the queue run dry so that lag does not build up from tune to tune, but gives up after the
  // allowance, so a stuck device cannot hold the program.
  while (audio_ && SDL_GetQueuedAudioSize(audio_) > 0 && Clock::now() < over + drain_allowance) {
    wait_until(Clock::now() + 2ms);
  }
}

void WindowPlatform::pause(double seconds) {
  wait_until(Clock::now() +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

std::uint32_t WindowPlatform::clock_seed() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto centis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 /
      10;
  // Hundredths of a second since local midnight: 01:00:00.50 gives 3600 * 100 + 50 = 360050.
  return static_cast<std::uint32_t>(
      (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 + centis);
}
