// Makes a program's icon from its picture: the square around its cluster on the black screen,
// with a small margin, shrunk to SIZE x SIZE by averaging the pixels under each icon pixel. With
// ZOOM, an icon pixel spans at most ZOOM picture pixels across, so that a cluster's fine strokes
// still show in small icons: there the square closes in on the cluster's middle. Rows above
// BELOW are not part of the drawing (a text line at the top). ICON.cpp writes the pixels as the
// window's icon, compiled in; ICON.ico the icon of a Windows executable (SIZE at most 256).
// usage: make_icon [--zoom ZOOM] [--below BELOW] PICTURE.png SIZE ICON.png|ICON.cpp|ICON.ico
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {
struct Picture {
  int width = 0;
  int height = 0;
  int below = 0;              // the first row of the drawing
  std::vector<png_byte> rgb;  // rows of red, green, blue bytes

  const png_byte* at(int x, int y) const {
    static constexpr png_byte black[3] = {0, 0, 0};
    return y < below ? black : &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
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
// A blank picture gives a square around all of it. A square wider than `most` closes in to that
// side around the piece's centre of mass, staying within the square around the piece.
Square around_drawing(const Picture& picture, int most) {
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
  double mass_x = 0, mass_y = 0;
  long mass = 0;
  if (!piece_pixels.empty()) {
    const int largest = static_cast<int>(
        std::max_element(piece_pixels.begin(), piece_pixels.end()) - piece_pixels.begin());
    left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        if (!picture.drawn(x, y) || piece[block_of(x, y)] != largest) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        mass_x += x, mass_y += y, ++mass;
      }
    }
  }
  const int extent = std::max(right - left + 1, bottom - top + 1);
  const int side = extent + extent / 8;
  const Square whole{(left + right + 1 - side) / 2, (top + bottom + 1 - side) / 2, side};
  if (side <= most || mass == 0) return whole;
  // The closer square's top left, centred on the mass, kept within the whole square.
  auto start = [&](double centre, int whole_start) {
    const int at = static_cast<int>(centre + 0.5) - most / 2;
    return std::clamp(at, whole_start, whole_start + whole.side - most);
  };
  return {start(mass_x / mass, whole.left), start(mass_y / mass, whole.top), most};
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

bool write_png(const std::string& path, const std::vector<png_byte>& icon, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, icon.data(), 0, nullptr) != 0;
}

// The icon as Windows keeps it in an executable's resources: an icon file of one picture, in PNG.
bool write_ico(const std::string& path, const std::vector<png_byte>& icon, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t length = 0;
  if (!png_image_write_to_memory(&image, nullptr, &length, 0, icon.data(), 0, nullptr)) {
    return false;
  }
  std::vector<png_byte> png(length);
  if (!png_image_write_to_memory(&image, png.data(), &length, 0, icon.data(), 0, nullptr)) {
    return false;
  }
  auto le = [](std::ostream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i) & 0xff));
  };
  std::ofstream out(path, std::ios::binary);
  le(out, 0, 2), le(out, 1, 2), le(out, 1, 2);        // an icon file of one picture
  const std::uint32_t side = size >= 256 ? 0 : size;  // 0 stands for 256
  le(out, side, 1), le(out, side, 1), le(out, 0, 1), le(out, 0, 1);
  le(out, 1, 2), le(out, 32, 2), le(out, static_cast<std::uint32_t>(length), 4), le(out, 22, 4);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(length));
  return static_cast<bool>(out.flush());
}

// The window's icon as C++: the executable carries it, reading no file.
bool write_source(const std::string& path, const std::vector<png_byte>& icon, int size) {
  std::ofstream out(path);
  out << "// Made by make_icon.\n#include \"platform/window_icon.h\"\n\n"
      << "namespace {\nconstexpr std::uint8_t pixels[] = {";
  for (std::size_t i = 0; i < icon.size(); ++i) {
    out << (i % 16 ? " " : "\n    ") << static_cast<int>(icon[i]) << ',';
  }
  out << "\n};\n}  // namespace\n\nextern const WindowIcon program_icon{" << size << ", pixels};\n";
  return static_cast<bool>(out.flush());
}

const char* const usage = "usage: make_icon [--zoom ZOOM] [--below BELOW] PICTURE.png SIZE ICON";
}  // namespace

int main(int argc, char** argv) {
  int zoom = 0;  // no closer square
  Picture picture;
  int at = 1;
  for (; at + 1 < argc && std::string(argv[at]).starts_with("--"); at += 2) {
    const std::string option = argv[at];
    const int value = std::atoi(argv[at + 1]);
    if (option == "--zoom" && value >= 1) {
      zoom = value;
    } else if (option == "--below" && value >= 0) {
      picture.below = value;
    } else {
      return fail(usage);
    }
  }
  if (argc - at != 3) return fail(usage);
  const int size = std::atoi(argv[at + 1]);
  if (size < 1 || size > 1024) return fail(std::string("bad SIZE ") + argv[at + 1]);
  if (!read_picture(argv[at], picture)) return fail(std::string("cannot read ") + argv[at]);
  const std::vector<png_byte> icon = shrink(
      picture, around_drawing(picture, zoom ? size * zoom : picture.width + picture.height), size);
  const std::string path = argv[at + 2];
  if (path.ends_with(".ico") && size > 256) return fail("an icon file holds 256 pixels at most");
  const bool written = path.ends_with(".cpp")   ? write_source(path, icon, size)
                       : path.ends_with(".ico") ? write_ico(path, icon, size)
                                                : write_png(path, icon, size);
  if (!written) {
    return fail("cannot write " + path);
  }
  return 0;
}
