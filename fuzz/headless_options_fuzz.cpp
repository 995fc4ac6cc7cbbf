// The headless runner's command line: the input split into arguments at each NUL byte. It is
// read whole or refused with a reason (std::invalid_argument); nothing else may escape. Files
// are read only from the current folder (a device such as /dev/zero never ends, which is no
// fault of the parser), so inputs holding a '/' are skipped.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/headless/headless_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '/') return 0;
    if (data[i] == '\0') {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  try {
    parse_headless_options(args);
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
