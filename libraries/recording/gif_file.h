#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen.h"

// An animated GIF of 640 x 480 screens in the VGA palette that plays in a loop, written as it is
// made, into a file or into memory. Each picture is stored as the rectangle in which it differs
// from the one before, compressed as GIF's LZW (with giflib's choices: a clear code first and
// whenever the table is full, blocks of 255 bytes), so the bytes are giflib's for the same
// pictures.
class GifFile {
 public:
  // Opens `path` for writing; throws std::runtime_error("cannot write PATH") when it cannot.
  explicit GifFile(const std::string& path);
  // Writes into `bytes`, which it must outlive.
  explicit GifFile(std::vector<std::uint8_t>& bytes);
  ~GifFile();
  GifFile(const GifFile&) = delete;
  GifFile& operator=(const GifFile&) = delete;

  // Adds a picture (screen_width * screen_height colour numbers 0-15), shown for `delay` hundredths
  // of a second.
  void add(const std::vector<std::uint8_t>& picture, int delay);
  // Ends the file. Returns false when any part of it could not be written.
  bool close();

 public:
  struct Table;  // the compressor's

 private:
  void start();
  void put(std::initializer_list<std::uint8_t> bytes);
  void put_word(int value);
  void put_image(const std::vector<std::uint8_t>& picture, const ClippedBox& box);

  std::unique_ptr<FILE, int (*)(FILE*)> file_;
  std::vector<std::uint8_t>* memory_ = nullptr;
  std::vector<std::uint8_t> out_;  // what is still to be written to the file
  bool failed_ = false, closed_ = false;
  std::vector<std::uint8_t> shown_;  // the picture the file shows so far; empty before the first
  std::unique_ptr<Table> table_;
};
