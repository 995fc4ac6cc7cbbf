#include "x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <vector>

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

// The values of property `name` of `window`, of the given type and format 32; none when it is
// not set.
std::vector<long> property_of(Display* display, Window window, const char* name, Atom type) {
  Atom got_type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                         &got_type, &format, &count, &left, &data) == Success &&
      got_type == type && format == 32) {
    const auto* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

// Whether a window manager runs that estimates frame extents on request.
bool estimates_frame_extents(Display* display) {
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  for (const long atom :
       property_of(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM)) {
    if (static_cast<Atom>(atom) == request) return true;
  }
  return false;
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

Borders x11_frame_borders(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  if (!estimates_frame_extents(display)) return {};
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = xwindow;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureNotifyMask | SubstructureRedirectMask, &request);
  XFlush(display);
  // The window manager answers by setting the property; no event of it is taken from SDL.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  do {
    const auto extents = property_of(display, xwindow, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4) {
      return {static_cast<int>(extents[0]), static_cast<int>(extents[1]),
              static_cast<int>(extents[2]), static_cast<int>(extents[3])};
    }
    SDL_Delay(2);
  } while (std::chrono::steady_clock::now() < until);
  return {};
}
