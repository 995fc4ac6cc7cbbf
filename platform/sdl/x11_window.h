#pragma once
#include <SDL.h>

#include "platform/picture_layout.h"

// A window on X can be destroyed by another X client (a task manager, `xdotool windowclose`).
// Xlib's default answer to the requests that then fail on it is to print the error and end the
// program with status 1; watched, the program learns of it and ends as if the window were closed.

// Puts the watch's handler of X errors in place. Called before SDL_Init: SDL keeps the handler
// it finds, passes the errors it does not expect on to it and puts it back when it closes the
// display, so the watch sees every error to the end.
void prepare_x11_watch();

// Starts watching `window`, if it lies on an X display (one window a process).
void watch_x11_window(SDL_Window* window);

// Whether the watched window is gone: told by `event` or by a request that failed on it.
bool x11_window_destroyed(const SDL_Event& event);

// The borders that the window manager will put around `window`, not yet shown, as it estimates
// them when asked; none without a window manager, on another display than X, or when no estimate
// comes within a fifth of a second.
Borders x11_frame_borders(SDL_Window* window);
