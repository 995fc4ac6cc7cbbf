#include "gif_file.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {
// The loop block of an animation that repeats for ever.
constexpr char loop_application[] = "NETSCAPE2.0";

// 16 colours: 4 bits a pixel, the smallest code size GIF's LZW allows above 2.
constexpr int bits_per_pixel = 4;
constexpr int clear_code = 1 << bits_per_pixel, end_code = clear_code + 1;
constexpr int largest_code = 4095;  // of 12 bits
constexpr std::size_t block_size = 255;
constexpr std::size_t file_chunk = 1 << 16;

// The rectangle in which two pictures differ; none when they are equal.
std::optional<ClippedBox> changed_box(const std::vector<std::uint8_t>& before,
                                      const std::vector<std::uint8_t>& after) {
  const auto row = [](const std::vector<std::uint8_t>& p, int y) { return &p[y * screen_width]; };
  const auto rows = changed_rows(before, after);
  if (!rows) return std::nullopt;
  const int top = rows->first, bottom = rows->last;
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

// The strings of GIF's LZW table: the code of each string and one more pixel, by the string's
// code * 16 + the pixel; -1 for none. Kept from image to image, and cleared entry by entry, as an
// image of a few pixels uses a few.
struct GifFile::Table {
  std::vector<int> next = std::vector<int>((largest_code + 1) * 16, -1);
  std::vector<int> used;

  void clear() {
    for (const int at : used) next[at] = -1;
    used.clear();
  }
};

namespace {
// GIF's LZW: codes of a growing width packed from the low bits up into blocks of up to 255
// bytes, the table cleared when it is full.
class Compressor {
 public:
  Compressor(std::vector<std::uint8_t>& out, GifFile::Table& table) : out_(out), table_(table) {
    out_.push_back(bits_per_pixel);
    table_.clear();
    emit(clear_code);
  }

  void add(std::uint8_t pixel) {
    if (prefix_ < 0) {
      prefix_ = pixel;
      return;
    }
    const int at = prefix_ * 16 + pixel;
    if (table_.next[at] >= 0) {
      prefix_ = table_.next[at];
      return;
    }
    emit(prefix_);
    prefix_ = pixel;
    if (next_code_ >= largest_code) {
      emit(clear_code);
      next_code_ = end_code + 1;
      width_ = bits_per_pixel + 1;
      table_.clear();
    } else {
      table_.next[at] = next_code_++;
      table_.used.push_back(at);
    }
  }

  void finish() {
    emit(prefix_);
    emit(end_code);
    for (; bits_ > 0; bits_ -= 8, held_ >>= 8) byte(static_cast<std::uint8_t>(held_ & 0xff));
    if (!block_.empty()) {
      out_.push_back(static_cast<std::uint8_t>(block_.size()));
      out_.insert(out_.end(), block_.begin(), block_.end());
    }
    out_.push_back(0);  // the empty block that ends the data
  }

 private:
  void emit(int code) {
    held_ |= static_cast<std::uint32_t>(code) << bits_;
    bits_ += width_;
    for (; bits_ >= 8; bits_ -= 8, held_ >>= 8) byte(static_cast<std::uint8_t>(held_ & 0xff));
    // The code after the last one given no longer fits: the codes grow a bit wider.
    if (next_code_ >= (1 << width_) && code <= largest_code) ++width_;
  }

  void byte(std::uint8_t b) {
    if (block_.size() == block_size) {
      out_.push_back(static_cast<std::uint8_t>(block_size));
      out_.insert(out_.end(), block_.begin(), block_.end());
      block_.clear();
    }
    block_.push_back(b);
  }

  std::vector<std::uint8_t>& out_;
  GifFile::Table& table_;
  std::vector<std::uint8_t> block_;
  int prefix_ = -1;  // the code of the string so far; none before the first pixel
  int next_code_ = end_code + 1, width_ = bits_per_pixel + 1;
  std::uint32_t held_ = 0;
  int bits_ = 0;
};
}  // namespace

GifFile::GifFile(const std::string& path)
    : file_(std::fopen(path.c_str(), "wb"), std::fclose), table_(std::make_unique<Table>()) {
  if (!file_) throw std::runtime_error("cannot write " + path);
  start();
}

GifFile::GifFile(std::vector<std::uint8_t>& bytes)
    : file_(nullptr, std::fclose), memory_(&bytes), table_(std::make_unique<Table>()) {
  start();
}

GifFile::~GifFile() = default;

void GifFile::put(std::initializer_list<std::uint8_t> bytes) {
  out_.insert(out_.end(), bytes.begin(), bytes.end());
}

void GifFile::put_word(int value) {
  put({static_cast<std::uint8_t>(value & 0xff), static_cast<std::uint8_t>(value >> 8)});
}

void GifFile::start() {
  for (const char c : std::string_view("GIF89a")) out_.push_back(static_cast<std::uint8_t>(c));
  put_word(screen_width);
  put_word(screen_height);
  // A global colour table of 2^4 colours, with 4 bits of colour resolution; background 0, no
  // aspect ratio.
  put({0x80 | (bits_per_pixel - 1) << 4 | (bits_per_pixel - 1), 0, 0});
  for (const auto& colour : vga_palette) put({colour.red, colour.green, colour.blue});
  put({0x21, 0xff, 11});  // the application extension of the loop
  for (const char c : std::string_view(loop_application))
    out_.push_back(static_cast<std::uint8_t>(c));
  put({3, 1, 0, 0, 0});  // loops for ever
}

void GifFile::put_image(const std::vector<std::uint8_t>& picture, const ClippedBox& box) {
  put({0x2c});
  put_word(box.left);
  put_word(box.top);
  put_word(box.width);
  put_word(box.height);
  put({0});  // no colour table of its own, not interlaced
  Compressor lzw(out_, *table_);
  for (long y = box.top; y < box.top + box.height; ++y) {
    const auto* row = &picture[y * screen_width];
    for (long x = box.left; x < box.left + box.width; ++x) lzw.add(row[x] & 0x0f);
  }
  lzw.finish();
}

void GifFile::add(const std::vector<std::uint8_t>& picture, int delay) {
  if (failed_ || closed_) return;
  // The first picture covers the whole screen; an unchanged one, a pixel.
  const ClippedBox box = shown_.empty()
                             ? ClippedBox{0, 0, screen_width, screen_height}
                             : changed_box(shown_, picture).value_or(ClippedBox{0, 0, 1, 1});
  // The graphic control extension: left in place, no transparent colour.
  put({0x21, 0xf9, 4, 1 << 2});
  put_word(delay);
  put({0xff, 0});
  put_image(picture, box);
  shown_ = picture;
  if (file_ && out_.size() >= file_chunk) {
    failed_ = std::fwrite(out_.data(), 1, out_.size(), file_.get()) != out_.size();
    out_.clear();
  }
}

bool GifFile::close() {
  if (closed_) return !failed_;
  closed_ = true;
  put({0x3b});  // the trailer
  if (memory_) {
    memory_->insert(memory_->end(), out_.begin(), out_.end());
    return !failed_;
  }
  failed_ = failed_ || std::fwrite(out_.data(), 1, out_.size(), file_.get()) != out_.size();
  return std::fclose(file_.release()) == 0 && !failed_;
}
