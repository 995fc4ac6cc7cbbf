// Faults injected into SDL for the window tests, through LD_PRELOAD: each call below fails when
// the environment asks for it and otherwise goes on to SDL. The programs know nothing of it.
//   FAULT_FRAMES=N                 SDL_CreateRGBSurfaceWithFormat fails after N surfaces
//   FAULT_NO_WINDOW_SURFACE=FILE   SDL_GetWindowSurface fails while FILE exists
//   FAULT_WAITS_FAIL=1             SDL_WaitEventTimeout fails at once
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace {
template <class Function>
Function sdl(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int injected(const char* what) {
  return SDL_SetError("injected fault: %s", what);
}
}  // namespace

extern "C" {
SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth,
                                            Uint32 format) {
  static int made = 0;
  const char* limit = std::getenv("FAULT_FRAMES");
  if (limit && made++ >= std::atoi(limit)) {
    injected("no memory for the frame");
    return nullptr;
  }
  static const auto real =
      sdl<decltype(&SDL_CreateRGBSurfaceWithFormat)>("SDL_CreateRGBSurfaceWithFormat");
  return real(flags, width, height, depth, format);
}

SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
  const char* file = std::getenv("FAULT_NO_WINDOW_SURFACE");
  if (file && access(file, F_OK) == 0) {
    injected("no window surface");
    return nullptr;
  }
  static const auto real = sdl<decltype(&SDL_GetWindowSurface)>("SDL_GetWindowSurface");
  return real(window);
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
  if (std::getenv("FAULT_WAITS_FAIL")) return injected("the event queue cannot wait"), 0;
  static const auto real = sdl<decltype(&SDL_WaitEventTimeout)>("SDL_WaitEventTimeout");
  return real(event, timeout);
}
}
