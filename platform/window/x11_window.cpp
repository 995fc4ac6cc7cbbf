#include "x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {
Window watched = 0;
bool destroyed = false;
XErrorHandler next_handler = nullptr;

// Requests on the watched window fail once it is destroyed: that is expected and ends nothing.
// Any other error goes on to the handler that was there before (Xlib's own).
int on_x_error(Display* display, XErrorEvent* error) {
  if (watched != 0 && error->resourceid == watched &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    destroyed = true;
    return 0;
  }
  return next_handler(display, error);
}
}  // namespace

void prepare_x11_watch() {
  if (!next_handler) next_handler = XSetErrorHandler(on_x_error);
}

void watch_x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // to see the window's DestroyNotify
}

bool x11_window_destroyed(const SDL_Event& event) {
  if (event.type == SDL_SYSWMEVENT && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watched) destroyed = true;
  }
  return destroyed;
}
