#include "output_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

OutputCheck check_output(const std::string& path) {
  // Not blocking: a pipe that nobody reads is refused (ENXIO) instead of waiting for a reader.
  int flags = O_WRONLY | O_CREAT;
#ifdef O_NONBLOCK
  flags |= O_NONBLOCK;
#endif
#ifndef _WIN32  // Windows has neither, nor a terminal to take
  flags |= O_CLOEXEC | O_NOCTTY;
#endif
  bool made = false;
  int fd = open(path.c_str(), flags | O_EXCL, 0666);
  if (fd >= 0) {
    made = true;
  } else if (errno == EEXIST) {
    fd = open(path.c_str(), flags, 0666);
  }
  if (fd < 0) return {std::strerror(errno), false};
  close(fd);
  return {std::nullopt, made};
}
