#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "platform/screen.h"

// An animated GIF of 640 x 480 screens in the VGA palette that plays in a loop, written as it is
// made. Each picture is stored as the rectangle in which it differs from the one before.
class GifFile {
 public:
  // Opens `path` for writing; throws std::runtime_error("cannot write PATH") when it cannot.
  explicit GifFile(const std::string& path);
  ~GifFile();
  GifFile(const GifFile&) = delete;
  GifFile& operator=(const GifFile&) = delete;

  // Adds a picture (screen_width * screen_height colour numbers 0-15), shown for `delay` hundredths
  // of a second.
  void add(const std::vector<std::uint8_t>& picture, int delay);
  // Ends the file. Returns false when any part of it could not be written.
  bool close();

 private:
  static int write_bytes(GifFileType* gif, const GifByteType* bytes, int count);

  std::unique_ptr<FILE, int (*)(FILE*)> file_;
  GifFileType* gif_ = nullptr;
  bool failed_ = false;
  std::vector<std::uint8_t> shown_;  // the picture the file shows so far; empty before the first
  std::vector<GifPixelType> row_;
};
