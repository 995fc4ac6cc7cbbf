// The page's GIF of a run: the runner's recording of the run of a link, made in the module by
// the runner's own recording code, so that its bytes are those of the runner's
// --link QUERY --gif FILE --gif-speed SPEED.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "frame/console_services.h"
#include "libraries/catalog/catalog.h"
#include "libraries/recording/gif_file.h"
#include "libraries/recording/gif_recording.h"
#include "libraries/recording/link_keys.h"
#include "libraries/recording/recording_platform.h"
#include "libraries/replay/numbered_console.h"
#include "libraries/replay/run_link.h"

namespace {
std::vector<std::uint8_t> gif_bytes;
}  // namespace

// Records the run of the link `query` as an animated GIF that plays `speed` times as fast as the
// window (0.1 to 10000); returns its length (-1 for a link that cannot be run), its bytes at
// fractals_gif_bytes() until the next call. Runs unpaced, never waiting, as the runner does: to
// the end, or to a wait for a key that the link does not give.
extern "C" EMSCRIPTEN_KEEPALIVE int fractals_gif(const char* query, double speed) {
  const ReadLink read = read_run_link(query);
  const auto executable = read.link ? find_executable(read.link->name) : std::nullopt;
  if (!executable || !(speed >= 0.1 && speed <= 10000)) return -1;
  const LinkKeys keys = keys_of_link(*read.link);
  gif_bytes.clear();
  GifFile file(gif_bytes);
  GifRecording recording(file, speed);
  RecordingPlatform platform(keys.waits, read.link->seed.value_or(0), recording);
  ConsoleServices services(*executable->form, platform);
  NumberedConsole numbered(services,
                           [&](long number) { type_presses(keys.presses, number, platform); });
  try {
    run_program(numbered, executable->program_name, executable->program);
  } catch (const Blocked&) {
    // It waits for a key the link does not give: the recording ends on that wait.
  }
  recording.finish(services.screen());
  file.close();
  return static_cast<int>(gif_bytes.size());
}

extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* fractals_gif_bytes() {
  return gif_bytes.data();
}
