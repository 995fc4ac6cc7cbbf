#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {
// An error of libpng (a write that fails) ends the picture through the jump in write_png, with
// nothing printed: the caller reports the failure.
[[noreturn]] void stop_writing(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
}  // namespace

bool write_png(const Screen& screen, const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stop_writing, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, screen_width, screen_height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {vga_palette[i].red, vga_palette[i].green, vga_palette[i].blue};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < screen_height; ++y) {
    png_write_row(png, &screen.pixels()[static_cast<std::size_t>(y) * screen_width]);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file.release()) == 0;  // the last bytes reach the disk only here
}
