#pragma once

// Ctrl+C (SIGINT) and SIGTERM end a program in its window cleanly, with the status that tells
// which signal it was. SDL turns them into its quit event, which wakes the event loop; this
// notes which of them came first. Call after SDL_Init, which installs SDL's handlers.
void watch_stop_signals();

// The first of those signals that came, or 0.
int stop_signal();
