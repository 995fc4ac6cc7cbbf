/*
 * Writes screen pictures as an endlessly repeating GIF: the constructor writes the header, add()
 * appends a frame holding just the rectangle that changed, and close() ends the file. giflib
 * encodes and passes its bytes to write_bytes, which sends them to file_. Once writing has begun,
 * a failure is kept in failed_: add() then does nothing, and the caller learns of it when close()
 * returns false.
 */
#include "gif_file.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {
// The loop block of an animation that repeats for ever.
constexpr char loop_application[] = "NETSCAPE2.0";
constexpr unsigned char loop_for_ever[] = {1, 0, 0};

// The rectangle in which two pictures differ; none when they are equal.
std::optional<ClippedBox> changed_box(const std::vector<std::uint8_t>& before,
                                      const std::vector<std::uint8_t>& after) {
  const auto row = [](const std::vector<std::uint8_t>& p, int y) { return &p[y * screen_width]; };
  const auto rows = changed_rows(before, after);
  if (!rows) return std::nullopt;
  const int top = rows->first, bottom = rows->last;
  // Changes in columns 5 and 9 give left 5, right 9 and width 5. A change in the last column alone
  // leaves left at its start value, which is then correct; the same goes for right and column 0.
  int left = screen_width - 1, right = 0;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t *b = row(before, y), *a = row(after, y);
    for (int x = 0; x < left; ++x) {
      if (a[x] != b[x]) left = x;
    }
    for (int x = screen_width - 1; x > right; --x) {
      if (a[x] != b[x]) right = x;
    }
  }
  return ClippedBox{left, top, right - left + 1, bottom - top + 1};
}
}  // namespace

GifFile::GifFile(const std::string& path)
    : file_(std::fopen(path.c_str(), "wb"), std::fclose), row_(screen_width) {
  if (!file_) throw std::runtime_error("cannot write " + path);
  int error = 0;
  // giflib keeps `this` as UserData for write_bytes, so the object must not move while the GIF is
  // open.
  gif_ = EGifOpen(this, write_bytes, &error);
  if (!gif_) {
    file_.reset();
    std::remove(path.c_str());  // made just now: no empty file is left behind
    throw std::runtime_error("cannot write " + path);
  }
  // Selects GIF89, the version that has the extension blocks used below.
  EGifSetGifVersion(gif_, true);
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i] = {vga_palette[i].red, vga_palette[i].green, vga_palette[i].blue};
  }
  ColorMapObject* palette = GifMakeMapObject(16, colours);
  // The chain stops at the first failure, so a null palette never reaches giflib.
  failed_ = !palette ||
            EGifPutScreenDesc(gif_, screen_width, screen_height, 4, 0, palette) != GIF_OK ||
            EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif_, 11, loop_application) != GIF_OK ||
            EGifPutExtensionBlock(gif_, 3, loop_for_ever) != GIF_OK ||
            EGifPutExtensionTrailer(gif_) != GIF_OK;
  GifFreeMapObject(palette);
}

GifFile::~GifFile() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

int GifFile::write_bytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* self = static_cast<GifFile*>(gif->UserData);
  // A result smaller than count tells giflib that the write failed.
  return static_cast<int>(std::fwrite(bytes, 1, count, self->file_.get()));
}

void GifFile::add(const std::vector<std::uint8_t>& picture, int delay) {
  if (failed_) return;
  // The first picture covers the whole screen; an unchanged one, a pixel.
  const ClippedBox box = shown_.empty()
                             ? ClippedBox{0, 0, screen_width, screen_height}
                             : changed_box(shown_, picture).value_or(ClippedBox{0, 0, 1, 1});
  // Each frame stays in place under the next, which is what lets a frame hold only its changed
  // box. The delay is in hundredths of a second.
  const GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  const auto length = EGifGCBToExtension(&control, extension);
  failed_ =
      EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) !=
          GIF_OK ||
      EGifPutImageDesc(gif_, box.left, box.top, box.width, box.height, false, nullptr) != GIF_OK;
  for (long y = box.top; !failed_ && y < box.top + box.height; ++y) {
    const auto* from = &picture[y * screen_width + box.left];
    // Copied because EGifPutLine takes a writable line and may alter it.
    std::copy(from, from + box.width, row_.begin());
    failed_ = EGifPutLine(gif_, row_.data(), static_cast<int>(box.width)) != GIF_OK;
  }
  shown_ = picture;
}

bool GifFile::close() {
  // A second call finds gif_ null and returns false.
  const bool ended = gif_ && EGifCloseFile(gif_, nullptr) == GIF_OK;
  gif_ = nullptr;
  // EGifCloseFile wrote the last bytes through write_bytes; they reach the disk only here.
  return ended && !failed_ && std::fclose(file_.release()) == 0;
}
