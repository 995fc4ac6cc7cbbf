/*
 * Encodes pictures and their delays as one looping GIF in memory; giflib does the encoding and
 * hands its output to a callback that appends it to a byte vector. The first picture is stored
 * whole, each later one as the rectangle that differs from the picture before it. The giflib calls
 * must follow the order of blocks in the file: screen, loop extension, then control extension,
 * image description and rows for each picture.
 */
#include "giflib_gif.h"

#include <gif_lib.h>

#include <optional>
#include <stdexcept>

#include "platform/screen.h"

namespace {
constexpr char loop_application[] = "NETSCAPE2.0";
constexpr unsigned char loop_for_ever[] = {1, 0, 0};

// Changes in columns 7 to 639 and rows 5 to 479 give the box 7, 5, 633, 475; equal pictures give
// none.
std::optional<ClippedBox> changed_box(const std::vector<std::uint8_t>& before,
                                      const std::vector<std::uint8_t>& after) {
  const auto rows = changed_rows(before, after);
  if (!rows) return std::nullopt;
  // Starting at the opposite edges lets the first differing pixel set both bounds.
  int left = screen_width - 1, right = 0;
  for (int y = rows->first; y <= rows->last; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (after[y * screen_width + x] != before[y * screen_width + x]) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return ClippedBox{left, rows->first, right - left + 1, rows->last - rows->first + 1};
}

// giflib takes a return value other than `count` as a failed write.
int write_bytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

void check(bool ok) {
  if (!ok) throw std::runtime_error("giflib could not write the GIF");
}
}  // namespace

std::vector<std::uint8_t> giflib_gif(const std::vector<std::vector<std::uint8_t>>& pictures,
                                     const std::vector<int>& delays) {
  std::vector<std::uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write_bytes, &error);
  check(gif != nullptr);
  // Must come before the screen description, which writes the version into the header; extensions
  // need GIF89.
  EGifSetGifVersion(gif, true);
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i] = {vga_palette[i].red, vga_palette[i].green, vga_palette[i].blue};
  }
  ColorMapObject* palette = GifMakeMapObject(16, colours);
  check(EGifPutScreenDesc(gif, screen_width, screen_height, 4, 0, palette) == GIF_OK &&
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
        EGifPutExtensionBlock(gif, 11, loop_application) == GIF_OK &&
        EGifPutExtensionBlock(gif, 3, loop_for_ever) == GIF_OK &&
        EGifPutExtensionTrailer(gif) == GIF_OK);
  GifFreeMapObject(palette);
  std::vector<GifPixelType> row(screen_width);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto& picture = pictures[i];
    // An unchanged picture still needs an image to carry its delay, so one pixel is stored.
    const ClippedBox box =
        i == 0 ? ClippedBox{0, 0, screen_width, screen_height}
               : changed_box(pictures[i - 1], picture).value_or(ClippedBox{0, 0, 1, 1});
    // Each image has to stay on the canvas, since the next one covers only what changed.
    const GraphicsControlBlock control{DISPOSE_DO_NOT, false, delays[i], NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
              GIF_OK &&
          EGifPutImageDesc(gif, box.left, box.top, box.width, box.height, false, nullptr) ==
              GIF_OK);
    for (long y = box.top; y < box.top + box.height; ++y) {
      // EGifPutLine wants a writable row, and the pictures are const.
      const auto* from = &picture[y * screen_width + box.left];
      std::copy(from, from + box.width, row.begin());
      check(EGifPutLine(gif, row.data(), static_cast<int>(box.width)) == GIF_OK);
    }
  }
  // Closing writes the end of the file, so `out` is complete only after this.
  check(EGifCloseFile(gif, &error) == GIF_OK);
  return out;
}
