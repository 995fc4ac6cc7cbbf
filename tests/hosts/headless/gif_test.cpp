// Recordings of runs: the GIF file read back with giflib, its frames against the in-memory screen
// at their moments, and its delays against the window's pace.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/console_services.h"
#include "hosts/headless/headless_run.h"
#include "libraries/catalog/catalog.h"
#include "libraries/recording/gif_file.h"
#include "libraries/recording/gif_recording.h"
#include "libraries/recording/recording_platform.h"
#include "libraries/replay/key_script.h"
#include "libraries/replay/numbered_console.h"
#include "platform/memory/headless_platform.h"
#include "tests/case_name.h"
#include "tests/hosts/headless/giflib_gif.h"
#include "tests/traced_run.h"

namespace {
using Picture = std::vector<std::uint8_t>;

// A picture of a GIF as it is shown: every image so far laid over the canvas.
struct Frame {
  Picture picture;
  int start;            // hundredths of a second from the start of the recording
  int delay;            // hundredths of a second it is shown
  GifImageDesc stored;  // the rectangle its image covers
};

struct Gif {
  std::vector<Frame> frames;
  std::vector<GifColorType> palette;
  bool loops = false;
  int length() const { return frames.back().start + frames.back().delay; }
};

Gif read_opened(GifFileType* gif);

// Reads the GIF at `path` and removes it.
Gif read_gif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) throw std::runtime_error("cannot open " + path + ": " + GifErrorString(error));
  Gif out = read_opened(gif);
  std::remove(path.c_str());
  return out;
}

// Reads the GIF of these bytes.
Gif read_gif_bytes(const std::vector<std::uint8_t>& bytes) {
  struct Reading {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
  } reading{bytes};
  const auto read = [](GifFileType* gif, GifByteType* to, int count) {
    auto& r = *static_cast<Reading*>(gif->UserData);
    const int n = static_cast<int>(std::min<std::size_t>(count, r.bytes.size() - r.at));
    std::copy_n(r.bytes.begin() + static_cast<long>(r.at), n, to);
    r.at += n;
    return n;
  };
  int error = 0;
  GifFileType* gif = DGifOpen(&reading, read, &error);
  if (!gif) throw std::runtime_error(std::string("cannot open the GIF: ") + GifErrorString(error));
  return read_opened(gif);
}

Gif read_opened(GifFileType* gif) {
  int error = 0;
  if (DGifSlurp(gif) != GIF_OK) throw std::runtime_error("cannot read the GIF");
  Gif out;
  if (gif->SColorMap) {
    out.palette.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
  }
  Picture canvas(screen_width * screen_height, 0);
  int start = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& b = image.ExtensionBlocks[e];
      if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
          std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0") {
        out.loops = true;
      }
    }
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const GifByteType p = image.RasterBits[y * d.Width + x];
        if (p != control.TransparentColor) canvas[(d.Top + y) * screen_width + d.Left + x] = p;
      }
    }
    out.frames.push_back({canvas, start, control.DelayTime, d});
    start += control.DelayTime;
  }
  DGifCloseFile(gif, &error);
  return out;
}

std::string temp_path(const std::string& name) {
  static int made = 0;
  return ::testing::TempDir() + "gif_" + std::to_string(getpid()) + "_" + std::to_string(++made) +
         "_" + name;
}

// The sample a frame starts at: frames start on ticks of 1/15 s of the recording.
long tick_of(const Frame& f) {
  return std::lround(f.start * GifRecording::frames_a_second / 100.0);
}

// Records `executable` headless with `flags`; the GIF read back and the run's final screen.
struct Recorded {
  Gif gif;
  HeadlessRun run;
};
Recorded record(std::string_view executable, std::vector<std::string> flags) {
  const std::string path = temp_path("run.gif");
  flags.insert(flags.end(), {"--gif", path});
  GifFile file(path);
  const HeadlessOptions options = options_of(flags);
  HeadlessRun run = run_headless(*find_executable(executable), options, nullptr, &file);
  EXPECT_TRUE(file.close());
  return {read_gif(path), std::move(run)};
}

TEST(GifFile, StoresEachPictureAsTheRectangleThatChangedInTheVgaPalette) {
  const std::string path = temp_path("pictures.gif");
  Picture first(screen_width * screen_height, 0), second = first;
  first[5 * screen_width + 7] = 12;
  for (int y = 30; y <= 40; ++y) {
    for (int x = 10; x <= 20; ++x) second[y * screen_width + x] = static_cast<std::uint8_t>(x % 16);
  }
  second[479 * screen_width + 639] = 15;  // the corner: rows and columns to the screen's edges
  {
    GifFile file(path);
    file.add(first, 30);
    file.add(second, 7);
    file.add(second, 300);
    ASSERT_TRUE(file.close());
  }
  const Gif gif = read_gif(path);
  ASSERT_EQ(gif.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ((Rgb{gif.palette[i].Red, gif.palette[i].Green, gif.palette[i].Blue}), vga_palette[i])
        << i;
  }
  EXPECT_TRUE(gif.loops);
  ASSERT_EQ(gif.frames.size(), 3u);
  const auto rect = [](const Frame& f) {
    return std::vector<int>{f.stored.Left, f.stored.Top, f.stored.Width, f.stored.Height};
  };
  EXPECT_EQ(rect(gif.frames[0]), (std::vector<int>{0, 0, 640, 480}));
  // The pixel at (7, 5) went back to 0; the box and the corner changed.
  EXPECT_EQ(rect(gif.frames[1]), (std::vector<int>{7, 5, 633, 475}));
  EXPECT_EQ(rect(gif.frames[2]), (std::vector<int>{0, 0, 1, 1}));  // nothing changed
  EXPECT_EQ(gif.frames[0].picture, first);
  EXPECT_EQ(gif.frames[1].picture, second);
  EXPECT_EQ(gif.frames[2].picture, second);
  EXPECT_EQ(gif.frames[0].delay, 30);
  EXPECT_EQ(gif.frames[1].delay, 7);
  EXPECT_EQ(gif.frames[2].delay, 300);
}

// The bytes of a GIF file, and the file removed.
std::vector<std::uint8_t> bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::remove(path.c_str());
  return bytes;
}

// The pictures and delays of a GIF read back, as written.
std::vector<std::uint8_t> giflib_bytes_of(const Gif& gif) {
  std::vector<Picture> pictures;
  std::vector<int> delays;
  for (const Frame& f : gif.frames) {
    pictures.push_back(f.picture);
    delays.push_back(f.delay);
  }
  return giflib_gif(pictures, delays);
}

// The runner's recordings, in a file and in memory, byte for byte what giflib writes for the
// same pictures: at the window's pace and faster, pictures whose LZW table fills many times
// (noise), and a single pixel.
TEST(GifFile, WritesTheBytesGiflibWritesForTheSamePictures) {
  struct Run {
    const char* executable;
    std::vector<std::string> flags;
  };
  for (const Run& run :
       {Run{"murvane", {"--seed", "4", "--keys", "x", "--gif-speed", "20"}},
        Run{"ostrel-2", {"--seed", "3", "--keys", "xy"}},
        Run{"daskir", {"--seed", "5", "--keys", "x", "--gif-speed", "8"}},
        Run{"telvask", {"--seed", "15", "--keys", "x", "--press", "40000:y"}},
        Run{"growth", {"--seed", "2", "--keys", "x3{enter}0{enter}", "--gif-speed", "0.5"}}}) {
    const std::string path = temp_path("run.gif");
    std::vector<std::string> flags = run.flags;
    flags.insert(flags.end(), {"--gif", path});
    const HeadlessOptions options = options_of(flags);
    std::vector<std::uint8_t> memory;
    {
      GifFile file(path), in_memory(memory);
      run_headless(*find_executable(run.executable), options, nullptr, &file);
      ASSERT_TRUE(file.close());
      // The same run again, into memory.
      run_headless(*find_executable(run.executable), options, nullptr, &in_memory);
      ASSERT_TRUE(in_memory.close());
    }
    const std::vector<std::uint8_t> written = bytes_of(path);
    const auto want = giflib_bytes_of(read_gif_bytes(written));
    EXPECT_EQ(written.size(), want.size()) << run.executable;
    EXPECT_TRUE(written == want) << run.executable << ": differs from giflib's";
    EXPECT_TRUE(memory == written) << run.executable << ": in memory, not as in the file";
  }

  std::vector<Picture> pictures;
  std::uint32_t state = 12345;
  for (int i = 0; i < 4; ++i) {
    Picture noise(screen_width * screen_height);
    for (auto& p : noise) {
      state = state * 1664525 + 1013904223;
      p = static_cast<std::uint8_t>((state >> 24) % (i == 3 ? 2 : 16));
    }
    pictures.push_back(noise);
  }
  pictures.push_back(pictures.back());
  pictures.back()[123456] ^= 1;
  const std::vector<int> delays{1, 10, 100, 65535, 7};
  std::vector<std::uint8_t> written;
  GifFile file(written);
  for (std::size_t i = 0; i < pictures.size(); ++i) file.add(pictures[i], delays[i]);
  ASSERT_TRUE(file.close());
  EXPECT_TRUE(written == giflib_gif(pictures, delays)) << "noise differs from giflib's";
}

TEST(GifFile, RefusesAPathItCannotWrite) {
  EXPECT_THROW(GifFile(temp_path("missing/x.gif")), std::runtime_error);
}

// A console over the recording platform, to time what it is made to do.
struct RecordingRig {
  explicit RecordingRig(double speed, std::string_view script = "")
      : file(path),
        recording(file, speed),
        platform(parse_key_script(script), 1, recording),
        console(first_form, platform) {
    console.open_screen();
  }
  // The recording read back after it ends on the screen as it is.
  Gif finish() {
    recording.finish(console.screen());
    EXPECT_TRUE(file.close());
    return read_gif(path);
  }
  // Draws `count` boxes of `width` x `height` pixels, each on the screen whole, so that every box
  // changes the picture: box after box across a grid of such cells, in the next colour each time
  // round.
  void draw(int count, int width, int height) {
    const int columns = screen_width / width, rows = screen_height / height;
    for (int i = 0; i < count; ++i) {
      const float x = i % columns * width, y = i / columns % rows * height;
      console.fill_box(x, y, x + width - 1, y + height - 1, 1 + i / (columns * rows) % 15);
    }
  }

  std::string path = temp_path("rig.gif");
  GifFile file;
  GifRecording recording;
  RecordingPlatform platform;
  ConsoleServices console;
};

struct PaceCase {
  const char* what;
  int count, width, height;  // boxes drawn
  double speed;
  double seconds;  // how long the window takes to draw them
};

void PrintTo(const PaceCase& c, std::ostream* out) {
  *out << c.what;
}

class RecordingPace : public ::testing::TestWithParam<PaceCase> {};

// The window draws a million pixels a second; small boxes carry their debt to the next.
TEST_P(RecordingPace, DrawingLastsItsPixelsAtTheFillRate) {
  const PaceCase c = GetParam();
  RecordingRig rig(c.speed);
  rig.draw(c.count, c.width, c.height);
  const Gif gif = rig.finish();
  // The last picture shows from the first sample after the drawing, and is held 3 s.
  const long samples = std::lround(std::ceil(c.seconds / c.speed * 15));
  EXPECT_EQ(gif.length(), std::lround(samples * 100 / 15.0) + 300);
  // Every sample of the drawing shows more boxes: a frame each 1/15 s, and one more when the
  // last box came after the last sample.
  ASSERT_GE(gif.frames.size(), static_cast<std::size_t>(samples));
  ASSERT_LE(gif.frames.size(), static_cast<std::size_t>(samples) + 1);
  for (std::size_t i = 0; i < gif.frames.size(); ++i) {
    EXPECT_EQ(gif.frames[i].start, std::lround(i * 100 / 15.0)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, RecordingPace,
                         ::testing::Values(PaceCase{"large_boxes", 150, 100, 100, 1, 1.5},
                                           PaceCase{"one_pixel_boxes", 410000, 1, 1, 1, 0.41},
                                           PaceCase{"threefold_speed", 310, 100, 100, 3, 3.1},
                                           PaceCase{"half_speed", 41, 100, 100, 0.5, 0.41}),
                         NamedBy<&PaceCase::what>{});

// Tunes and the bell take their own length, the error report's pause half a second, all at the
// recording's speed; a key wait is held a second whatever the speed.
TEST(RecordingPace, SoundsPausesAndKeyWaitsTakeTheirTime) {
  for (const double speed : {1.0, 2.0}) {
    RecordingRig rig(speed, "xy");
    rig.console.print_line("title");
    rig.console.play_tune("o4l24d");  // 1/24 note: 1/12 s
    rig.console.beep();               // 0.2 s
    rig.console.wait_key();           // held 1 s
    rig.console.clear_screen();
    rig.console.report_error({"Overflow", ""}, "murvane");  // 0.5 s, then held 1 s for the key
    const Gif gif = rig.finish();
    const double seconds = (1.0 / 12 + 0.2) / speed + 1 + 0.5 / speed + 1;
    // The recording ends at the first sample after these, then holds 3 s.
    EXPECT_EQ(gif.length(), std::lround(std::ceil(seconds * 15) * 100 / 15) + 300) << speed;
    ASSERT_EQ(gif.frames.size(), 2u) << speed;
    EXPECT_EQ(tick_of(gif.frames[1]), std::lround(std::ceil((1.0 / 12 + 0.2) / speed * 15 + 15)))
        << "the report shows at the first sample after the title's sounds and key, at " << speed;
  }
}

struct RunCase {
  const char* what;
  const char* executable;
  std::vector<std::string> flags;
};

void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.what;
}

class RecordedRun : public ::testing::TestWithParam<RunCase> {};

// Each frame shows the in-memory screen of the same run at the frame's moment: when the window's
// clock, counting a million pixels a second, a second for the title's key and the tunes' length,
// reaches the frame's tick. The window's own clock can lag that count by its least wait and the
// slack it makes up after the title, so a frame may show any screen of that short span.
TEST_P(RecordedRun, FramesShowTheScreenAtTheirMoment) {
  const RunCase c = GetParam();
  const Recorded recorded = record(c.executable, c.flags);
  const Gif& gif = recorded.gif;

  std::vector<std::string> flags = c.flags;
  flags.insert(flags.end(), {"--gif", "unused.gif"});
  const HeadlessOptions options = options_of(flags);
  struct Timeline : HeadlessPlatform {
    Timeline(const HeadlessOptions& o) : HeadlessPlatform(o.keys, o.seed), speed(o.gif_speed) {
      start_pace(now());
    }
    void sound(std::span<const Tone> tones) override {
      for (const Tone& t : tones) seconds += t.seconds;
    }
    Clock::time_point now() override { return Clock::time_point{} + Pace::duration_of(seconds); }
    void wait_until(Clock::time_point t) override {
      seconds = std::max(seconds, std::chrono::duration<double>(t - Clock::time_point{}).count());
    }
    void await_key_down() override {
      HeadlessPlatform::await_key_down();
      seconds += speed;  // a second of the recording
    }
    double speed;
    double seconds = 0;  // of the window
  };
  const Executable exe = *find_executable(c.executable);
  Timeline timeline(options);
  ConsoleServices services(*exe.form, timeline);
  std::vector<bool> matched(gif.frames.size(), false);
  constexpr double lag = 0.025;
  NumberedConsole numbered(services, [&](long) {
    for (std::size_t i = 0; i < gif.frames.size(); ++i) {
      const double at = tick_of(gif.frames[i]) * options.gif_speed / 15;
      if (!matched[i] && timeline.seconds >= at - 0.001 && timeline.seconds <= at + lag &&
          services.screen().pixels() == gif.frames[i].picture) {
        matched[i] = true;
      }
    }
  });
  try {
    run_program(numbered, exe.program_name, exe.program);
  } catch (const Blocked&) {
  }
  ASSERT_GT(gif.frames.size(), 20u);
  // The last picture shows after the last operation: the run's final screen.
  EXPECT_EQ(gif.frames.back().picture, recorded.run.screen.pixels());
  matched.back() = true;
  for (std::size_t i = 0; i < matched.size(); ++i) {
    EXPECT_TRUE(matched[i]) << "frame " << i << " at " << gif.frames[i].start
                            << " hundredths shows no screen of its moment";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RecordedRun,
    ::testing::Values(RunCase{"murvane", "murvane", {"--seed", "4", "--keys", "x"}},
                      RunCase{"daskir_second_form", "daskir-2", {"--seed", "3", "--keys", "x"}},
                      RunCase{"ostrel_slowed", "ostrel", {"--keys", "x", "--gif-speed", "0.1"}}),
    NamedBy<&RunCase::what>{});

// ostrel and telvask clear their screen after the last key: the recording ends on the picture
// before, which is the screen where the run stops without that key.
TEST(RecordedRun, EndsOnTheFinishedClusterWhenTheRunClearsIt) {
  for (const char* executable : {"ostrel", "telvask"}) {
    const Recorded ended = record(executable, {"--seed", "1", "--keys", "xy", "--gif-speed", "50"});
    EXPECT_EQ(ended.run.status, status_ended) << executable;
    EXPECT_EQ(ended.run.screen.pixels(), Screen().pixels()) << executable;
    const HeadlessRun stopped = run_headless(*find_executable(executable),
                                             options_of({"--seed", "1", "--keys", "x"}), nullptr);
    EXPECT_EQ(ended.gif.frames.back().picture, stopped.screen.pixels()) << executable;
    EXPECT_GE(ended.gif.frames.back().delay, 300) << executable;
  }
}

}  // namespace
