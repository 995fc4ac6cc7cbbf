#pragma once

// While it lives, what is written to stderr goes nowhere. The libraries that SDL tries print
// complaints of their own as it looks for a display and a sound device (ALSA without a sound
// card, Wayland without its runtime folder); the program says itself, in one line, when it
// cannot open a window.
class LibraryNoiseOff {
 public:
  LibraryNoiseOff();
  ~LibraryNoiseOff();
  LibraryNoiseOff(const LibraryNoiseOff&) = delete;
  LibraryNoiseOff& operator=(const LibraryNoiseOff&) = delete;

 private:
  int saved_;  // stderr as it was, or -1 when it could not be kept
};
