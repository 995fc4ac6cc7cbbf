// Makes a program's menu icon from its picture: the square around its cluster on the black
// screen, with a small margin, shrunk to SIZE x SIZE by averaging the pixels under each icon pixel.
// usage: make_icon PICTURE.png SIZE ICON.png
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;  // rows of red, green, blue bytes

  const png_byte* at(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
  bool drawn(int x, int y) const {
    const png_byte* p = at(x, y);
    return p[0] || p[1] || p[2];
  }
};

int fail(const std::string& reason) {
  std::cerr << "make_icon: " << reason << '\n';
  return 1;
}

bool read_picture(const char* path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

struct Square {
  int left, top, side;
};

// The square around the largest piece of the drawing, pieces less than a block apart counting as
// one, so that a lone particle far from the cluster does not push the cluster into a corner of the
// icon, with a margin of a sixteenth on each side. Parts of it beyond the picture count as black.
// A blank picture gives a square around all of it.
Square around_drawing(const Picture& picture) {
  constexpr int block = 16;
  const int columns = (picture.width + block - 1) / block;
  const int rows = (picture.height + block - 1) / block;
  auto block_of = [&](int x, int y) { return y / block * columns + x / block; };
  std::vector<int> pixels(static_cast<std::size_t>(columns) * rows);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) pixels[block_of(x, y)] += picture.drawn(x, y);
  }
  // Label the pieces: blocks with drawn pixels that touch, diagonals included.
  std::vector<int> piece(pixels.size(), -1), piece_pixels;
  for (std::size_t start = 0; start < pixels.size(); ++start) {
    if (!pixels[start] || piece[start] >= 0) continue;
    const int label = static_cast<int>(piece_pixels.size());
    piece_pixels.push_back(0);
    std::vector<int> open{static_cast<int>(start)};
    piece[start] = label;
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      piece_pixels[label] += pixels[at];
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int column = at % columns + dx, row = at / columns + dy;
          if (column < 0 || row < 0 || column >= columns || row >= rows) continue;
          const int next = row * columns + column;
          if (pixels[next] && piece[next] < 0) piece[next] = label, open.push_back(next);
        }
      }
    }
  }
  int left = 0, right = picture.width - 1, top = 0, bottom = picture.height - 1;
  if (!piece_pixels.empty()) {
    const int largest = static_cast<int>(
        std::max_element(piece_pixels.begin(), piece_pixels.end()) - piece_pixels.begin());
    left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        if (!picture.drawn(x, y) || piece[block_of(x, y)] != largest) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  }
  const int extent = std::max(right - left + 1, bottom - top + 1);
  const int side = extent + extent / 8;
  return {(left + right + 1 - side) / 2, (top + bottom + 1 - side) / 2, side};
}

// Each icon pixel is the average of the picture's pixels under it, each weighed by how much of it
// the icon pixel covers.
std::vector<png_byte> shrink(const Picture& picture, Square square, int size) {
  // Along one axis, in units of 1/size of a picture pixel: icon pixel i spans [i * side,
  // (i + 1) * side), and pixel r of the square spans [r * size, (r + 1) * size).
  auto overlap = [&](int i, int r) {
    return std::min((i + 1) * square.side, (r + 1) * size) - std::max(i * square.side, r * size);
  };
  const std::int64_t area = static_cast<std::int64_t>(square.side) * square.side;
  std::vector<png_byte> icon;
  icon.reserve(static_cast<std::size_t>(size) * size * 3);
  for (int iy = 0; iy < size; ++iy) {
    for (int ix = 0; ix < size; ++ix) {
      std::int64_t sum[3] = {0, 0, 0};
      for (int ry = iy * square.side / size; ry * size < (iy + 1) * square.side; ++ry) {
        for (int rx = ix * square.side / size; rx * size < (ix + 1) * square.side; ++rx) {
          const int x = square.left + rx, y = square.top + ry;
          if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
          const std::int64_t weight = static_cast<std::int64_t>(overlap(ix, rx)) * overlap(iy, ry);
          for (int c = 0; c < 3; ++c) sum[c] += weight * picture.at(x, y)[c];
        }
      }
      for (int c = 0; c < 3; ++c) icon.push_back(static_cast<png_byte>((sum[c] + area / 2) / area));
    }
  }
  return icon;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: make_icon PICTURE.png SIZE ICON.png");
  const int size = std::atoi(argv[2]);
  if (size < 1 || size > 1024) return fail(std::string("bad SIZE ") + argv[2]);
  Picture picture;
  if (!read_picture(argv[1], picture)) return fail(std::string("cannot read ") + argv[1]);
  std::vector<png_byte> icon = shrink(picture, around_drawing(picture), size);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, argv[3], 0, icon.data(), 0, nullptr)) {
    return fail(std::string("cannot write ") + argv[3]);
  }
  return 0;
}
