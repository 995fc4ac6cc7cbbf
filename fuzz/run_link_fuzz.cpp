// A link to a run, from the page or the runner's --link: any bytes. It never throws; it is
// refused with a reason, or the run it reads writes a link that reads back as the same run.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "libraries/replay/run_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReadLink read = read_run_link(text);
  if (!read.link) {
    if (read.fault.empty()) std::abort();
    return 0;
  }
  // Keys need a seed to be written; a link read has one when it has keys.
  const ReadLink again = read_run_link(run_link_query(*read.link));
  if (!again.link || !(*again.link == *read.link)) std::abort();
  return 0;
}
